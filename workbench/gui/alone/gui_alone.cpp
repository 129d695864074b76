// The window library by itself in a shared object (workbench/gui/CMakeLists.txt): the
// object has no code of its own, only what the library brings.
