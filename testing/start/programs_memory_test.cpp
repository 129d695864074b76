// brannoc as built, run out of memory by a command: started as a user starts it
// (offscreen, its file in a folder of its own with every unit's data file), then, once
// it is idle, left little more address space than it maps (the out-of-memory probe,
// preloaded) and given F3, the check of every unit, whose list of errors over all the
// units needs far more. The command's message is shown and the program goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "workbench/core/organisation_units.h"
#include "testing/peers.h"
#include "testing/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using testing_fakes::TempFolder;

// A report whose every cell holds a figure of its own: the sum rules fail everywhere.
std::string ScatteredReport(std::mt19937& random) {
  std::vector<std::int32_t> cells(12243);
  for (std::int32_t& cell : cells) cell = static_cast<std::int32_t>(random() % 1000) + 1;
  return std::string(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(std::int32_t));
}

TEST(ProgramsOutOfMemory, ACommandThatRunsOutOfMemoryShowsItsMessageAndTheProgramGoesOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' runtimes want address space of their own";
#endif
  const std::filesystem::path program = WORKBENCH_BRANNOC;
  TempFolder folder;
  std::error_code notLinked;
  std::filesystem::create_hard_link(program, folder / program.filename(), notLinked);
  if (notLinked) std::filesystem::copy_file(program, folder / program.filename());
  std::mt19937 random(44);
  // Every unit of the organisation has its file (a unit brannoc does not list is left alone).
  for (int unit = 1; unit < wb::organisation::kComparisonSlot; ++unit)
    TempFolder::WriteAll(folder / (std::string(wb::OrganisationUnits[unit].key) + "_brannoc.dat"),
                         ScatteredReport(random));

  const std::filesystem::path messages = folder / "messages.txt";
  testing_peers::PeerProcess process;
  process.Start({(folder / program.filename()).string()}, folder / "out.txt",
                {{"QT_QPA_PLATFORM", "offscreen"},
                 {"LD_PRELOAD", WORKBENCH_MEMORY_PROBE},
                 {"WORKBENCH_PROBE_ROOM", std::to_string(1 << 20)},
                 {"WORKBENCH_PROBE_KEYS", "F3"},
                 {"WORKBENCH_PROBE_MESSAGE", messages.string()}});
  // The message, and the program's loop running again once the box was answered.
  const std::string expected =
      "Yaddaş çatmadı: \"Bütün hesabatlardakı səhvləri göstər\" əmri yerinə yetirilmədi.\nwent on\n";
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  while (process.Running() && TempFolder::ReadAll(messages) != expected && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(TempFolder::ReadAll(messages), expected) << TempFolder::ReadAll(folder / "out.txt");
  EXPECT_TRUE(process.Running()) << TempFolder::ReadAll(folder / "out.txt");
  process.Stop();
}

}  // namespace
