#pragma once
// Real peers on loopback for the network tests: smbd with a private configuration
// and an SMTP server with implicit TLS, each started from a script in
// testing/peers/ in a process group of its own and stopped by its process id.
// A peer also ends when the test process dies (parent-death signal).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testing/temp_folder.h"

extern char** environ;

namespace testing_peers {

inline std::filesystem::path ScriptsFolder() { return std::filesystem::path(__FILE__).parent_path() / "peers"; }

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// A child process in its own process group, output to a log file.
class PeerProcess {
 public:
  PeerProcess() = default;
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;
  ~PeerProcess() { Stop(); }

  void Start(const std::vector<std::string>& argv, const std::filesystem::path& log,
             const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string variable(*e);
      bool replaced = false;
      for (const auto& extra : environment) replaced = replaced || variable.rfind(extra.first + "=", 0) == 0;
      if (!replaced) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // What the peer leaves behind when it ends becomes ours to reap.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(127);
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::close(fd);
      }
      const int null = ::open("/dev/null", O_RDONLY);
      if (null > 0) {
        ::dup2(null, 0);
        ::close(null);
      }
      ::execvpe(args[0], args.data(), envp.data());
      ::_exit(127);
    }
    ::setpgid(pid, pid);
    pid_ = pid;
    log_ = log;
  }

  // Waits for the process to end; its exit code (-1 when a signal ended it).
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      Stop();  // what the peer left of its group
      return false;
    }
    return true;
  }

  // SIGTERM to the process group, then SIGKILL if it has not ended within 5 s.
  // The group's processes are all reaped: the test process is their subreaper.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    for (;;) {
      const pid_t ended = ::waitpid(-pid_, &status, WNOHANG);
      if (ended < 0) break;  // none left
      if (ended > 0) continue;
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(-pid_, SIGKILL);
        while (::waitpid(-pid_, &status, 0) > 0) {
        }
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
  }

  pid_t pid() const { return pid_; }
  std::string Log() const { return ReadText(log_); }

 private:
  pid_t pid_ = -1;
  std::filesystem::path log_;
};

// Runs a command to its end; its exit code.
inline int RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  PeerProcess process;
  process.Start(argv, log);
  return process.Wait();
}

// Waits up to 20 s for a peer started by process to write its port into the ready
// file; the port. When the peer ends or the time is up it is stopped and
// std::runtime_error tells why, with what the peer wrote.
inline std::uint16_t WaitForPort(PeerProcess& process, const std::filesystem::path& ready, const std::string& what) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (process.Running() && std::chrono::steady_clock::now() < deadline) {
    if (std::filesystem::exists(ready)) return static_cast<std::uint16_t>(std::stoi(ReadText(ready)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  process.Stop();
  throw std::runtime_error(what + " did not start: " + process.Log());
}

inline std::uint16_t FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("no free port");
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

inline bool PortAccepts(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return ok;
}

// Makes ca.pem, server.pem/.key, wrongname.pem/.key and selfsigned.pem/.key in folder.
inline void MakeCertificates(const std::filesystem::path& folder) {
  if (RunToEnd({"bash", (ScriptsFolder() / "make_certs.sh").string(), folder.string()}, folder.string() + ".log") != 0)
    throw std::runtime_error("making the test certificates failed: " + ReadText(folder.string() + ".log"));
}

// A test suite's folder for its peers, with a fresh set of test certificates
// (MakeCertificates) in its "certificates" folder.
class PeerFolder : public testing_fakes::TempFolder {
 public:
  PeerFolder() { MakeCertificates(certificates()); }
  std::filesystem::path certificates() const { return path() / "certificates"; }
};

// smbd on 127.0.0.1 with the shares "public" and "readonly" under root and one account.
class SmbdPeer {
 public:
  SmbdPeer(const std::filesystem::path& root, const std::string& user, const std::string& password) : root_(root) {
    std::filesystem::create_directories(root_);
    for (int attempt = 0; attempt < 3; ++attempt) {
      port_ = FreeLoopbackPort();
      process_.Start(
          {"bash", (ScriptsFolder() / "start_smbd.sh").string(), root_.string(), std::to_string(port_), user},
          root_ / "smbd.out", {{"SMBD_TEST_PASSWORD", password}});
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (process_.Running() && std::chrono::steady_clock::now() < deadline) {
        if (PortAccepts(port_) && process_.Running()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      process_.Stop();
    }
    throw std::runtime_error("smbd did not start: " + process_.Log());
  }

  std::uint16_t port() const { return port_; }
  // The folder on disk behind a share.
  std::filesystem::path ShareFolder(const std::string& share) const { return root_ / share; }
  pid_t pid() const { return process_.pid(); }

 private:
  std::filesystem::path root_;
  std::uint16_t port_ = 0;
  PeerProcess process_;
};

// One message as the SMTP peer recorded it.
struct ReceivedMail {
  std::map<std::string, std::string> meta;  // see testing/peers/smtp_server.py
  std::string raw, body, attachment;
};

// The SMTP server of smtp_server.py with the given certificate and key; auth is what
// its EHLO reply offers: "login" (AUTH LOGIN PLAIN, a login required), "plain" (AUTH
// PLAIN only) or "none" (no AUTH).
class SmtpPeer {
 public:
  SmtpPeer(const std::filesystem::path& root, const std::filesystem::path& certificate,
           const std::filesystem::path& key, const std::string& user, const std::string& password,
           const std::string& auth = "login")
      : records_(root / "records") {
    std::filesystem::create_directories(root);
    const std::filesystem::path ready = root / "port";
    process_.Start({Python(), (ScriptsFolder() / "smtp_server.py").string(), "--cert", certificate.string(), "--key",
                    key.string(), "--user", user, "--records", records_.string(), "--ready", ready.string(),
                    "--auth", auth},
                   root / "smtp.out", {{"SMTP_TEST_PASSWORD", password}});
    port_ = WaitForPort(process_, ready, "the SMTP server");
  }

  std::uint16_t port() const { return port_; }
  pid_t pid() const { return process_.pid(); }
  std::string Log() const { return process_.Log(); }

  // Every message received so far, in order.
  std::vector<ReceivedMail> Messages() const {
    std::vector<ReceivedMail> messages;
    for (int n = 1;; ++n) {
      const std::filesystem::path base = records_ / std::to_string(n);
      if (!std::filesystem::exists(base.string() + ".meta")) break;
      ReceivedMail mail;
      std::istringstream lines(ReadText(base.string() + ".meta"));
      for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) mail.meta[line.substr(0, equals)] = line.substr(equals + 1);
      }
      mail.raw = ReadText(base.string() + ".eml");
      mail.body = ReadText(base.string() + ".body");
      mail.attachment = ReadText(base.string() + ".attachment");
      messages.push_back(std::move(mail));
    }
    return messages;
  }

 private:
  std::filesystem::path records_;
  std::uint16_t port_ = 0;
  PeerProcess process_;
};

// The HTTPS server of https_server.py with the given certificate, serving the files
// of root.
class HttpsPeer {
 public:
  HttpsPeer(const std::filesystem::path& folder, const std::filesystem::path& root,
            const std::filesystem::path& certificate, const std::filesystem::path& key)
      : log_(folder / "requests.log") {
    std::filesystem::create_directories(folder);
    const std::filesystem::path ready = folder / "port";
    process_.Start({Python(), (ScriptsFolder() / "https_server.py").string(), "--cert",
                    certificate.string(), "--key", key.string(), "--root", root.string(), "--log", log_.string(),
                    "--ready", ready.string()},
                   folder / "https.out");
    port_ = WaitForPort(process_, ready, "the HTTPS server");
  }

  std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const {
    return "https://" + host + ":" + std::to_string(port_) + path;
  }
  // The requests received so far: "METHOD PATH\tUser-Agent\tAccept" each.
  std::vector<std::string> Requests() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(log_));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Log() const { return process_.Log(); }

 private:
  std::filesystem::path log_;
  std::uint16_t port_ = 0;
  PeerProcess process_;
};

// A server on loopback that takes every connection and never says a word: the
// kernel completes the connections it listens for, and nothing reads or answers.
class StalledServer {
 public:
  StalledServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 64) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      if (fd_ >= 0) ::close(fd_);
      throw std::runtime_error("no stalled server");
    }
    port_ = ntohs(address.sin_port);
  }
  ~StalledServer() { ::close(fd_); }
  StalledServer(const StalledServer&) = delete;
  StalledServer& operator=(const StalledServer&) = delete;

  std::uint16_t port() const { return port_; }

  // The connections made to it since the last call.
  int Connections() {
    int count = 0;
    for (int fd; (fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++count) ::close(fd);
    return count;
  }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace testing_peers
