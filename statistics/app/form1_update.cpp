#include "statistics/app/form1_update.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "statistics/model/settings_file.h"
#include "workbench/core/settings.h"
#include "workbench/gui/qt_text.h"

namespace tervalo {
namespace {
using wb::gui::FromUtf8;

// What the download locks: the sending menu, the form items, the print item, the
// extracts and operations menus (the grid and the selector too).
constexpr std::string_view kLockedItems[] = {"Hesabatnavtomatikgndrilmsi1", "N1EM1", "N2E1", "N1E1", "P1",
                                             "N1EMformasnapet1", "Programhagginda1", "Yoxlama1"};

}  // namespace

void TForm1::WireUpdate() {
  updating_ = std::make_unique<Updating>();
  Updating& u = *updating_;

  u.Panel2 = new QWidget(this);
  u.Panel2->setObjectName("Panel2");
  u.Panel2->setGeometry(247, 185, 716, 85);
  QPalette palette = u.Panel2->palette();
  palette.setColor(QPalette::Window, QColor(0x00, 0xFF, 0x00));
  u.Panel2->setPalette(palette);
  u.Panel2->setAutoFillBackground(true);

  u.Label11 = new QLabel(FromUtf8(kUpdateCaption), u.Panel2);
  u.Label11->setObjectName("Label11");
  QFont captionFont("Liberation Serif");
  captionFont.setBold(true);
  captionFont.setPixelSize(21);
  u.Label11->setFont(captionFont);
  u.Label11->setStyleSheet("color: #FF0000;");
  // Not sized here: a child never resized takes its caption's size when the panel
  // first shows, and its font loads only then.
  u.Label11->move(97, 14);

  u.ProgressBar1 = new QProgressBar(u.Panel2);
  u.ProgressBar1->setObjectName("ProgressBar1");
  u.ProgressBar1->setGeometry(78, 44, 579, 21);
  u.ProgressBar1->setRange(0, 100);
  u.ProgressBar1->setValue(0);
  u.ProgressBar1->setTextVisible(false);
  wb::gui::NameDownloadProgress(*u.ProgressBar1);

  u.Memo1 = new QTextEdit(u.Panel2);
  u.Memo1->setObjectName("Memo1");
  u.Memo1->hide();
  u.Edit1 = new QLineEdit(u.Panel2);
  u.Edit1->setObjectName("Edit1");
  u.Edit1->hide();
  u.Panel2->hide();

  WatchActivation();
}

void TForm1::CheckForUpdate() {
  const std::optional<wb::UpdateSettings> update =
      wb::ReadUpdateSettings(wb::Settings::Load(services_.workFolder / kSettingsFile));
  if (!update) return;  // no update address or key: no check

  wb::gui::WindowUpdate window;
  window.program = "tervalo";
  window.files = {services_.workFolder, std::string(kUpdateProgramFile), std::string(kUpdateDownloadFile)};
  window.parts.setLocked = wb::gui::LockWhileDownloading(*MainMenu1, kLockedItems, *AdvStringGrid1, *ComboBox1);
  window.parts.showProgress = wb::gui::ShowWhileDownloading(*updating().Panel2);
  window.parts.workBegin = [this](std::int64_t expected) { IdHTTP1WorkBegin(expected); };
  window.parts.work = [this](std::int64_t soFar) { IdHTTP1Work(soFar); };
  window.parts.goOnText = std::string(kUpdateGoOn);
  wb::gui::RunWindowUpdate(*update, std::move(window), updating(), *messageBoxes_);
}

void TForm1::IdHTTP1WorkBegin(std::int64_t expected) { wb::gui::ShowDownloadBegin(*updating().ProgressBar1, expected); }

void TForm1::IdHTTP1Work(std::int64_t soFar) { wb::gui::ShowDownloadWork(*updating().ProgressBar1, soFar); }

}  // namespace tervalo
