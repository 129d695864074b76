#pragma once
// Fakes of the share and the mail transport: they keep what reached them and answer
// as told. Each can also write its calls into a journal shared with other fakes, so
// that a test sees the order of the steps across them.
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "workbench/core/mail_transport.h"
#include "workbench/core/share.h"

namespace testing_fakes {

// A file server in memory: folders by "share/folder", files by name.
class FakeShare : public wb::Share {
 public:
  wb::ShareResult Connect(const wb::ShareFolder& folder, const wb::ShareAccount& account) override {
    connected_.reset();
    const std::string where = Where(folder);
    Note("connect " + where + " as " + account.user);
    connections.push_back({folder, account});
    if (const auto refusal = refusals.find(where); refusal != refusals.end()) return {refusal->second, "refused"};
    if (connectStatus != wb::ShareStatus::Ok) return {connectStatus, "refused"};
    connected_ = where;
    return {};
  }

  wb::ShareResult Copy(const std::filesystem::path& localFile, std::string_view name) override {
    Note("copy " + std::string(name));
    if (!connected_ || failingCopies.count(std::string(name)) != 0) return {wb::ShareStatus::CopyFailed, "failed"};
    std::ifstream in(localFile, std::ios::binary);
    if (!in) return {wb::ShareStatus::CopyFailed, "no local file"};
    folders[*connected_][std::string(name)] = std::string(std::istreambuf_iterator<char>(in), {});
    return {};
  }

  void Disconnect() override {
    Note("disconnect");
    connected_.reset();
  }

  static std::string Where(const wb::ShareFolder& folder) { return folder.share + "/" + folder.folder; }

  // Answers: every connection, or the connections to one folder ("share/folder").
  wb::ShareStatus connectStatus = wb::ShareStatus::Ok;
  std::map<std::string, wb::ShareStatus> refusals;
  std::set<std::string> failingCopies;  // names whose copy fails

  // What reached it.
  std::vector<std::pair<wb::ShareFolder, wb::ShareAccount>> connections;
  std::map<std::string, std::map<std::string, std::string>> folders;
  std::vector<std::string>* journal = nullptr;

 private:
  void Note(const std::string& call) {
    if (journal != nullptr) journal->push_back(call);
  }
  std::optional<std::string> connected_;
};

// A mail transport that keeps every message it was given.
class FakeMailTransport : public wb::MailTransport {
 public:
  wb::MailResult Send(const wb::MailServer& server, const wb::MailMessage& message) override {
    if (journal != nullptr) journal->push_back("mail " + message.subject);
    if (!failure.empty()) return {false, failure};
    sent.push_back({server, message});
    return {true, {}};
  }

  std::string failure;  // not empty: the send fails with this error
  std::vector<std::pair<wb::MailServer, wb::MailMessage>> sent;
  std::vector<std::string>* journal = nullptr;
};

}  // namespace testing_fakes
