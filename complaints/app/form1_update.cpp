/*
 * Reads the user's proxy switch from the settings file and runs the main window's self-update
 * check. WireUpdate makes the hidden ProgressBar3 and starts WatchActivation. CheckForUpdate loads
 * the settings anew on each call, keeps the chosen proxy in the Updating part and, while the
 * switch is on, makes the organisation mail item the sending menu's default and enables it. Only
 * when update settings exist does it fill a WindowUpdate and pass it to RunWindowUpdate, with
 * Updating as the seams; download progress comes back through IdHTTP1WorkBegin and IdHTTP1Work.
 */
#include "complaints/app/form1_update.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "workbench/core/cell_number.h"

namespace brannoc {
namespace {

// What the download locks: the two form items, the sending, operations, extracts and
// printing menus (the grid and the selector too).
constexpr std::string_view kLockedItems[] = {"Brannoc11", "Cdvl11", "Hesabatnavtomatikgndrilmsi1",
                                             "Yoxlama1", "Programhagginda1", "Formalarapet1"};
// The organisation mail item, the sending menu's default item behind a proxy.
constexpr std::string_view kOrganisationMailItem = "Mrkziaparatdanhesabatgndrmancaqaparatn1";

}  // namespace

// A missing or empty proxy_enable leaves the result at its defaults: switch off, proxy empty.
ProxySwitch ReadProxySwitch(const wb::Settings& settings) {
  ProxySwitch result;
  const std::optional<std::string> value = settings.Get("update", "proxy_enable");
  if (!value || value->empty()) return result;
  const std::int32_t number = wb::ParseWholeCell(*value);
  // A zero parsed from a value holding anything but '+', '-' and '0' counts as unreadable. For
  // example "abc" gives 0 and throws, "-0" gives 0 and passes as off, and "2" passes but leaves
  // the switch off.
  if (number == 0 && value->find_first_not_of("+-0") != std::string::npos)
    throw std::runtime_error("[update] proxy_enable ayarı tam ədəd deyil: " + *value);
  result.on = number == 1;
  const std::string host = settings.Get("update", "lan_proxy", "");
  // With lan_proxy = gw the proxy becomes "gw:8090". A switch that is on without a host stays on,
  // with an empty proxy.
  if (result.on && !host.empty()) result.proxy = host + ":" + std::to_string(kLanProxyPort);
  return result;
}

void TForm1::WireUpdate() {
  updating_ = std::make_unique<Updating>();
  Updating& u = *updating_;
  u.ProgressBar3 = new QProgressBar(this);
  u.ProgressBar3->setObjectName("ProgressBar3");
  u.ProgressBar3->setGeometry(288, 240, 559, 41);
  u.ProgressBar3->setRange(0, 100);
  u.ProgressBar3->setValue(0);
  wb::gui::NameDownloadProgress(*u.ProgressBar3);
  u.ProgressBar3->hide();

  WatchActivation();
}

void TForm1::CheckForUpdate() {
  Updating& u = updating();
  const wb::Settings settings = wb::Settings::Load(services_.workFolder / kSettingsFile);
  const ProxySwitch proxySwitch = ReadProxySwitch(settings);
  // Assigned on every check, so a switch turned off since the last check clears the proxy kept
  // before.
  u.proxy = proxySwitch.proxy;
  if (proxySwitch.on) {
    // Done before the update settings are read, so it happens even when there is no update
    // address.
    MainMenu1->SetDefault(kOrganisationMailItem);
    MainMenu1->SetEnabled(kOrganisationMailItem, true);
  }

  const std::optional<wb::UpdateSettings> update = wb::ReadUpdateSettings(settings);
  if (!update) return;  // no update address or key: no check

  wb::gui::WindowUpdate window;
  window.program = "brannoc";
  window.files = {services_.workFolder, std::string(kUpdateProgramFile), std::string(kUpdateDownloadFile)};
  // While the proxy switch is on, through the proxy of the local network.
  window.proxy = u.proxy;
  // The locked items are the ones listed in kLockedItems above, plus the grid and the selector.
  window.parts.setLocked = wb::gui::LockWhileDownloading(*MainMenu1, kLockedItems, *AdvStringGrid1, *ComboBox1);
  window.parts.showProgress = wb::gui::ShowWhileDownloading(*u.ProgressBar3);
  window.parts.workBegin = [this](std::int64_t expected) { IdHTTP1WorkBegin(expected); };
  window.parts.work = [this](std::int64_t soFar) { IdHTTP1Work(soFar); };
  wb::gui::RunWindowUpdate(*update, std::move(window), u, *messageBoxes_);
}

void TForm1::IdHTTP1WorkBegin(std::int64_t expected) { wb::gui::ShowDownloadBegin(*updating().ProgressBar3, expected); }

void TForm1::IdHTTP1Work(std::int64_t soFar) { wb::gui::ShowDownloadWork(*updating().ProgressBar3, soFar); }

}  // namespace brannoc
