#include "complaints/app/form1_update.h"

#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "workbench/core/cell_number.h"
#include "workbench/gui/transfer_guard.h"
#include "workbench/gui/update_window.h"
#include "workbench/net/update_check.h"

namespace brannoc {
namespace {

// What the download locks: the two form items, the sending, operations, extracts and
// printing menus (the grid and the selector too).
constexpr std::string_view kLockedItems[] = {"Brannoc11", "Cdvl11", "Hesabatnavtomatikgndrilmsi1",
                                             "Yoxlama1", "Programhagginda1", "Formalarapet1"};
// The organisation mail item, the sending menu's default item behind a proxy.
constexpr std::string_view kOrganisationMailItem = "Mrkziaparatdanhesabatgndrmancaqaparatn1";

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
  std::string skipped;
  // While the proxy switch is on, through the proxy of the local network; every
  // request under the freeze guard: the window stays alive meanwhile.
  wb::gui::WindowTransferGuard guard;
  const std::optional<wb::UpdateResult> result =
      wb::net::RunUpdateCheck(*update, files, {u.proxy, u.http, u.signatures, &guard}, window, skipped);
  if (!result) {
    std::fprintf(stderr, "brannoc: no update check: %s\n", skipped.c_str());
    return;
  }
  if (!result->error.empty()) throw std::runtime_error(result->error);
}

void TForm1::IdHTTP1WorkBegin(std::int64_t expected) { wb::gui::ShowDownloadBegin(*updating().ProgressBar3, expected); }

void TForm1::IdHTTP1Work(std::int64_t soFar) { wb::gui::ShowDownloadWork(*updating().ProgressBar3, soFar); }

}  // namespace brannoc
