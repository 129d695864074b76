// A console program that carries the transports' module as the programs do and uses
// it only as they do (workbench/core/transport_module.h), for the tests of a program
// file copied alone and of one that a self-update replaced:
//
//   transport_probe update SETTINGS   runs the update check; a new build put in place
//                                     is started as "NEW work SETTINGS" and this one ends
//   transport_probe work SETTINGS     copies a file onto the share, sends a mail, plays a
//                                     tone and runs the update check
//
// SETTINGS is a settings file (mode 0600, for the passwords):
//   [update]  url, public_key, ca_file          as the programs' settings name them
//   [share]   server, port, path, user, password, file (copied), name (on the share)
//   [mail]    server, port, user, password, ca_file, to
//   [sound]   server                            a PulseAudio server string
//   [probe]   update_results, work_results      where each mode writes what happened
// Each mode writes its results file last, in one step, as [results] key = value lines;
// the exit status is 0 when the results were written.
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "workbench/core/settings.h"
#include "workbench/core/transport_module.h"

extern char** environ;

namespace {

#ifdef WORKBENCH_PROBE_PADDING
// Makes this build's file the larger of the two (see CMakeLists.txt).
[[gnu::used]] const unsigned char kPadding[WORKBENCH_PROBE_PADDING] = {1};
#endif

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

std::string OutcomeName(wb::UpdateOutcome outcome) {
  switch (outcome) {
    case wb::UpdateOutcome::NoAnswer: return "NoAnswer";
    case wb::UpdateOutcome::UpToDate: return "UpToDate";
    case wb::UpdateOutcome::NotReplaced: return "NotReplaced";
    case wb::UpdateOutcome::ReplacedNotStarted: return "ReplacedNotStarted";
    case wb::UpdateOutcome::Replaced: return "Replaced";
    case wb::UpdateOutcome::Cancelled: return "Cancelled";
  }
  return "?";
}

// What the update asks of the program, recorded; a new build put in place is started
// detached, in a session of its own, to do the work.
class ProbeHost : public wb::UpdateHost {
 public:
  ProbeHost(std::filesystem::path settings, bool startNewBuild)
      : settings_(std::move(settings)), startNewBuild_(startNewBuild) {}

  void Lock() override { calls.push_back("Lock"); }
  void Unlock() override { calls.push_back("Unlock"); }
  void Withdraw() override { calls.push_back("Withdraw"); }
  void WorkBegin(std::int64_t) override {
    if (calls.empty() || calls.back() != "Work") calls.push_back("Work");
  }
  void Work(std::int64_t) override {}
  bool StartProgram(const std::filesystem::path& program) override {
    calls.push_back("StartProgram");
    if (!startNewBuild_) return false;
    const std::string path = program.string(), mode = "work", settings = settings_.string();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(mode.c_str()),
                    const_cast<char*>(settings.c_str()), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const bool started = ::posix_spawn(&started_, path.c_str(), nullptr, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    return started;
  }
  void Terminate() override { calls.push_back("Terminate"); }

  pid_t started() const { return started_; }
  std::vector<std::string> calls;

 private:
  std::filesystem::path settings_;
  bool startNewBuild_;
  pid_t started_ = 0;
};

class Results {
 public:
  void Add(const std::string& key, const std::string& value) {
    std::string line = key + " = " + value;
    for (char& c : line)
      if (c == '\n' || c == '\r') c = ' ';
    text_ += line + "\n";
  }
  bool WriteTo(const std::filesystem::path& file) const {
    const std::filesystem::path part = file.string() + ".part";
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out << "[results]\n" << text_;
      if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    return !error;
  }

 private:
  std::string text_;
};

// The update check as the programs run it, from the [update] section.
void CheckForUpdate(const wb::Settings& settings, const std::filesystem::path& settingsFile, bool startNewBuild,
                    Results& results) {
  const std::optional<wb::UpdateSettings> update = wb::ReadUpdateSettings(settings);
  if (!update) {
    results.Add("check", "no [update] settings");
    return;
  }
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const wb::UpdateFiles files{program.parent_path(), program.filename().string(),
                              program.filename().string() + ".new"};
  ProbeHost host(settingsFile, startNewBuild);
  std::string skipped;
  const std::optional<wb::UpdateResult> result =
      wb::RunUpdateCheckInModule(*update, files, "", nullptr, nullptr, nullptr, host, skipped);
  results.Add("check", result ? OutcomeName(result->outcome) : "skipped: " + skipped);
  if (result && !result->error.empty()) results.Add("check_error", result->error);
  results.Add("host", Joined(host.calls));
  if (host.started() > 0) results.Add("started", std::to_string(host.started()));
}

std::string Secret(const wb::Settings& settings, const char* section) {
  return settings.Secret(section, "password").value_or("");
}

std::uint16_t Port(const wb::Settings& settings, const char* section) {
  return static_cast<std::uint16_t>(std::stoi(settings.Get(section, "port", "0")));
}

void Work(const wb::Settings& settings, Results& results) {
  const std::string file = settings.Get("share", "file", "");
  {
    wb::ModuleShare share;
    const wb::ShareResult connected =
        share.Connect(wb::ShareFolder::FromPath(settings.Get("share", "server", ""), Port(settings, "share"),
                                                settings.Get("share", "path", "")),
                      {"", settings.Get("share", "user", ""), Secret(settings, "share")});
    const wb::ShareResult copied = connected.ok() ? share.Copy(file, settings.Get("share", "name", "")) : connected;
    results.Add("share", copied.ok() ? "ok" : "failed " + std::to_string(static_cast<int>(copied.status)) + ": " +
                                                  copied.detail);
    share.Disconnect();
  }
  {
    wb::MailServer server;
    server.host = settings.Get("mail", "server", "");
    server.port = Port(settings, "mail");
    server.user = settings.Get("mail", "user", "");
    server.password = Secret(settings, "mail");
    server.extraCaFile = settings.Get("mail", "ca_file", "");
    server.timeout = std::chrono::seconds(60);
    wb::MailMessage message;
    message.from = server.user;
    message.to = settings.Get("mail", "to", "");
    message.subject = std::filesystem::path(file).filename().string();
    message.bodyText = "sent by the transports this program carries\n";
    std::ifstream in(file, std::ios::binary);
    message.attachment = wb::MailAttachment{message.subject, std::string(std::istreambuf_iterator<char>(in), {})};
    const wb::MailResult sent = wb::ModuleMailTransport().Send(server, message);
    results.Add("mail", sent.ok ? "ok" : "failed: " + sent.error);
  }
  {
    wb::ModuleToneSink sink(settings.Get("sound", "server", ""), "transport probe");
    results.Add("tone", sink.Play(wb::SampleTone(300, 300), {}) ? "played" : "failed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "update" && mode != "work") {
    std::fprintf(stderr, "usage: %s update|work SETTINGS\n", argv[0]);
    return 2;
  }
  const std::filesystem::path settingsFile = argv[2];
  const wb::Settings settings = wb::Settings::Load(settingsFile);
  Results results;
  // The layout of what the program and its module hand each other, as this build has it.
  results.Add("layout", std::to_string(sizeof(wb::TransportModule)));
  if (mode == "work") Work(settings, results);
  CheckForUpdate(settings, settingsFile, mode == "update", results);
  const std::string resultsFile = settings.Get("probe", mode + "_results", "");
  if (!results.WriteTo(resultsFile)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], resultsFile.c_str());
    return 1;
  }
  return 0;
}
