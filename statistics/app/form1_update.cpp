#include "statistics/app/form1_update.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "workbench/core/settings.h"
#include "workbench/net/http_client.h"
#include "workbench/net/signature.h"

namespace tervalo {
namespace {

constexpr std::string_view kSettingsFile = "tervalo.ini";

// What the download locks: the sending menu, the form items, the print item, the
// extracts and operations menus.
constexpr std::string_view kLockedItems[] = {"Hesabatnavtomatikgndrilmsi1", "N1EM1", "N2E1", "N1E1", "P1",
                                             "N1EMformasnapet1", "Programhagginda1", "Yoxlama1"};

QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The low 32 bits of a count, as the progress bar takes it.
int Low32(std::int64_t count) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(count))); }

// Calls onActivate on every activation of the watched window.
class ActivationWatch final : public QObject {
 public:
  ActivationWatch(QObject* window, std::function<void()> onActivate)
      : QObject(window), onActivate_(std::move(onActivate)) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::WindowActivate) onActivate_();
    return false;
  }

 private:
  std::function<void()> onActivate_;
};

// The window as the update procedure sees it.
class UpdateWindow final : public wb::UpdateHost {
 public:
  UpdateWindow(TForm1& form, wb::MessageBoxes& boxes) : form_(form), boxes_(boxes) {}

  void Lock() override {
    SetLocked(true);
    TForm1::Updating& u = form_.updating();
    u.Panel2->show();
    u.Panel2->raise();
    KeepPainting(true);
  }
  void Unlock() override {
    form_.updating().Panel2->hide();
    boxes_.Show(kUpdateGoOn);
    SetLocked(false);
  }
  void WorkBegin(std::int64_t expected) override {
    form_.IdHTTP1WorkBegin(expected);
    KeepPainting(false);
  }
  void Work(std::int64_t soFar) override {
    form_.IdHTTP1Work(soFar);
    KeepPainting(false);
  }
  void Tick() override { KeepPainting(false); }
  bool StartProgram(const std::filesystem::path& program) override {
    const TForm1::Updating& u = form_.updating();
    if (u.startProgram) return u.startProgram(program);
    return QProcess::startDetached(QString::fromStdString(program.string()), {},
                                   QString::fromStdString(program.parent_path().string()));
  }
  void Terminate() override {
    const TForm1::Updating& u = form_.updating();
    if (u.terminate) {
      u.terminate();
      return;
    }
    QCoreApplication::exit(0);  // the message loop ends; no close handler runs
  }

 private:
  void SetLocked(bool locked) {
    for (const std::string_view item : kLockedItems) form_.MainMenu1->SetEnabled(item, !locked);
    form_.AdvStringGrid1->SetEnabled(!locked);
    form_.ComboBox1->setEnabled(!locked);
  }
  // The requests block the window's thread: now and then it paints and takes its
  // timers, but no input, so no command runs in the middle of the download.
  void KeepPainting(bool now) {
    if (!now && painted_.isValid() && painted_.elapsed() < 40) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    painted_.start();
  }

  TForm1& form_;
  wb::MessageBoxes& boxes_;
  QElapsedTimer painted_;
};

}  // namespace

void TForm1::WireUpdate() {
  updating_ = std::make_shared<Updating>();
  Updating& u = *updating_;

  u.Panel2 = new QWidget(this);
  u.Panel2->setObjectName("Panel2");
  u.Panel2->setGeometry(247, 185, 716, 85);
  QPalette palette = u.Panel2->palette();
  palette.setColor(QPalette::Window, QColor(0x00, 0xFF, 0x00));
  u.Panel2->setPalette(palette);
  u.Panel2->setAutoFillBackground(true);

  u.Label11 = new QLabel(Q(kUpdateCaption), u.Panel2);
  u.Label11->setObjectName("Label11");
  QFont captionFont("Liberation Serif");
  captionFont.setBold(true);
  captionFont.setPixelSize(21);
  u.Label11->setFont(captionFont);
  u.Label11->setStyleSheet("color: #FF0000;");
  u.Label11->move(97, 14);
  u.Label11->adjustSize();

  u.ProgressBar1 = new QProgressBar(u.Panel2);
  u.ProgressBar1->setObjectName("ProgressBar1");
  u.ProgressBar1->setGeometry(78, 44, 579, 21);
  u.ProgressBar1->setRange(0, 100);
  u.ProgressBar1->setValue(0);
  u.ProgressBar1->setTextVisible(false);

  u.Memo1 = new QTextEdit(u.Panel2);
  u.Memo1->setObjectName("Memo1");
  u.Memo1->hide();
  u.Edit1 = new QLineEdit(u.Panel2);
  u.Edit1->setObjectName("Edit1");
  u.Edit1->hide();
  u.Panel2->hide();

  // The check runs once the activation has been handled, as a command of its own.
  new ActivationWatch(this, [this] {
    QTimer::singleShot(0, this, [this] { Run([this] { FormActivate(); }); });
  });
}

void TForm1::FormActivate() {
  if (ActivationCount != 0) return;
  ActivationCount = 1;
  CheckForUpdate();
}

void TForm1::CheckForUpdate() {
  Updating& u = updating();
  const std::optional<wb::UpdateSettings> update =
      wb::ReadUpdateSettings(wb::Settings::Load(services_.workFolder / kSettingsFile));
  if (!update) return;  // no update address or key: no check

  std::optional<wb::net::PublicKey> ownKey;
  const wb::SignatureCheck* signatures = u.signatures;
  if (signatures == nullptr) {
    std::string error;
    ownKey = wb::net::PublicKey::FromPemFile(update->publicKeyFile, error);
    if (!ownKey) {
      // Nothing could be installed without the key: no check.
      std::fprintf(stderr, "tervalo: no update check: %s\n", error.c_str());
      return;
    }
    signatures = &*ownKey;
  }
  std::unique_ptr<wb::net::HttpClient> ownHttp;
  wb::HttpTransport* http = u.http;
  if (http == nullptr) {
    ownHttp = std::make_unique<wb::net::HttpClient>(
        wb::net::HttpOptions{update->caFile, std::string(wb::kUpdateUserAgent), std::string(wb::kUpdateAccept)});
    http = ownHttp.get();
  }

  UpdateWindow window(*this, *messageBoxes_);
  const wb::UpdateFiles files{services_.workFolder, std::string(kUpdateProgramFile), std::string(kUpdateDownloadFile)};
  const wb::UpdateResult result = wb::RunSelfUpdate(update->url, files, *http, *signatures, window);
  if (!result.error.empty()) throw std::runtime_error(result.error);
}

void TForm1::IdHTTP1WorkBegin(std::int64_t expected) {
  // An unknown length (-1) leaves the bar busy.
  updating().ProgressBar1->setRange(0, std::max(0, Low32(expected)));
}

void TForm1::IdHTTP1Work(std::int64_t soFar) { updating().ProgressBar1->setValue(Low32(soFar)); }

}  // namespace tervalo
