/*
 * Starts the configured opener program detached, handing it a document's path or a web address as
 * its single argument. Nothing waits for the program or checks that it started.
 */
#include "workbench/gui/document_opener.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <system_error>

namespace wb::gui {
namespace {

// The program name's bytes are decoded as a file name, just as the document's path is.
QString ProgramName(const std::string& program) { return QFile::decodeName(QByteArray::fromStdString(program)); }

}  // namespace

void XdgDocumentOpener::Open(const std::filesystem::path& document) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(document, error);
  // When the path cannot be made absolute, it is passed on as given.
  if (error) absolute = document;
  // The file name's bytes as the system gives them; QProcess hands them on unchanged.
  const QString argument = QFile::decodeName(QByteArray::fromStdString(absolute.string()));
  QProcess::startDetached(ProgramName(program_), QStringList{argument});
}

bool XdgDocumentOpener::OpenAddress(std::string_view address) {
  if (!IsWebAddress(address)) return false;
  const QString argument = QString::fromLatin1(address.data(), static_cast<qsizetype>(address.size()));
  QProcess::startDetached(ProgramName(program_), QStringList{argument});
  return true;
}

}  // namespace wb::gui
