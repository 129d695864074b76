#include "complaints/app/form1_update.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "workbench/core/cell_number.h"
#include "workbench/gui/update_window.h"
#include "workbench/net/http_client.h"
#include "workbench/net/signature.h"

namespace brannoc {
namespace {

// What the download locks: the two form items, the sending, operations, extracts and
// printing menus (the grid and the selector too).
constexpr std::string_view kLockedItems[] = {"Brannoc11", "Cdvl11", "Hesabatnavtomatikgndrilmsi1",
                                             "Yoxlama1", "Programhagginda1", "Formalarapet1"};
// The organisation mail item, the sending menu's default item behind a proxy.
constexpr std::string_view kOrganisationMailItem = "Mrkziaparatdanhesabatgndrmancaqaparatn1";

// The low 32 bits of a count, as the progress bar takes it.
int Low32(std::int64_t count) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(count))); }

}  // namespace

ProxySwitch ReadProxySwitch(const wb::Settings& settings) {
  ProxySwitch result;
  const std::optional<std::string> value = settings.Get("update", "proxy_enable");
  if (!value || value->empty()) return result;
  const std::int32_t number = wb::ParseWholeCell(*value);
  if (number == 0 && value->find_first_not_of("+-0") != std::string::npos)
    throw std::runtime_error("[update] proxy_enable is not a whole number: " + *value);
  result.on = number == 1;
  const std::string host = settings.Get("update", "lan_proxy", "");
  if (result.on && !host.empty()) result.proxy = host + ":" + std::to_string(kLanProxyPort);
  return result;
}

void TForm1::WireUpdate() {
  updating_ = std::make_shared<Updating>();
  Updating& u = *updating_;
  u.ProgressBar3 = new QProgressBar(this);
  u.ProgressBar3->setObjectName("ProgressBar3");
  u.ProgressBar3->setGeometry(288, 240, 559, 41);
  u.ProgressBar3->setRange(0, 100);
  u.ProgressBar3->setValue(0);
  u.ProgressBar3->hide();

  // The check runs once the activation has been handled, as a command of its own.
  new wb::gui::ActivationWatch(this, [this] {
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
  const wb::Settings settings = wb::Settings::Load(services_.workFolder / kSettingsFile);
  const ProxySwitch proxySwitch = ReadProxySwitch(settings);
  u.proxy = proxySwitch.proxy;
  if (proxySwitch.on) {
    MainMenu1->SetDefault(kOrganisationMailItem);
    MainMenu1->SetEnabled(kOrganisationMailItem, true);
  }

  const std::optional<wb::UpdateSettings> update = wb::ReadUpdateSettings(settings);
  if (!update) return;  // no update address or key: no check

  std::optional<wb::net::PublicKey> ownKey;
  const wb::SignatureCheck* signatures = u.signatures;
  if (signatures == nullptr) {
    std::string error;
    ownKey = wb::net::PublicKey::FromPemFile(update->publicKeyFile, error);
    if (!ownKey) {
      // Nothing could be installed without the key: no check.
      std::fprintf(stderr, "brannoc: no update check: %s\n", error.c_str());
      return;
    }
    signatures = &*ownKey;
  }
  std::unique_ptr<wb::net::HttpClient> ownHttp;
  wb::HttpTransport* http = u.http;
  if (http == nullptr) {
    // NOT YET: the HTTP client takes no proxy; until it does, the requests go direct
    // even while the proxy switch is on (u.proxy names the proxy to use).
    ownHttp = std::make_unique<wb::net::HttpClient>(
        wb::net::HttpOptions{update->caFile, std::string(wb::kUpdateUserAgent), std::string(wb::kUpdateAccept)});
    http = ownHttp.get();
  }

  wb::gui::UpdateWindowParts parts;
  parts.setLocked = [this](bool locked) {
    for (const std::string_view item : kLockedItems) MainMenu1->SetEnabled(item, !locked);
    AdvStringGrid1->SetEnabled(!locked);
    ComboBox1->setEnabled(!locked);
  };
  parts.showProgress = [this](bool shown) {
    QProgressBar* bar = updating().ProgressBar3;
    bar->setVisible(shown);
    if (shown) bar->raise();
  };
  parts.workBegin = [this](std::int64_t expected) { IdHTTP1WorkBegin(expected); };
  parts.work = [this](std::int64_t soFar) { IdHTTP1Work(soFar); };
  parts.startProgram = u.startProgram;
  parts.terminate = u.terminate;
  wb::gui::WindowUpdateHost window(std::move(parts), *messageBoxes_);

  const wb::UpdateFiles files{services_.workFolder, std::string(kUpdateProgramFile), std::string(kUpdateDownloadFile)};
  const wb::UpdateResult result = wb::RunSelfUpdate(update->url, files, *http, *signatures, window);
  if (!result.error.empty()) throw std::runtime_error(result.error);
}

void TForm1::IdHTTP1WorkBegin(std::int64_t expected) {
  // An unknown length (-1) leaves the bar busy.
  updating().ProgressBar3->setRange(0, std::max(0, Low32(expected)));
}

void TForm1::IdHTTP1Work(std::int64_t soFar) { updating().ProgressBar3->setValue(Low32(soFar)); }

}  // namespace brannoc
