#include "workbench/gui/document_opener.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <system_error>

namespace wb::gui {

void XdgDocumentOpener::Open(const std::filesystem::path& document) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(document, error);
  if (error) absolute = document;
  // The file name's bytes as the system gives them; QProcess hands them on unchanged.
  const QString argument = QFile::decodeName(QByteArray::fromStdString(absolute.string()));
  QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(program_)), QStringList{argument});
}

}  // namespace wb::gui
