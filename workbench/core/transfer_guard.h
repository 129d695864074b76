#pragma once
// The seam every network transfer of both programs goes through: the mail sends of
// both channels and the update's requests. A guard runs the blocking transfer; the
// window's guard (workbench/gui/transfer_guard.h) runs it on a thread of its own
// while the window keeps painting and takes no input, the inline guard here runs it
// on the calling thread (the tests, and code without a window).
//
// Only the transfer itself leaves the calling thread: what the transfer has for the
// window (the download's progress) it hands to Post, which runs it on the thread
// that called Run, in the order posted, before Run returns. The decorators below put
// the mail transport and the HTTP client behind a guard without a change to the
// steps that use them.
#include <atomic>
#include <functional>

#include "workbench/core/mail_transport.h"
#include "workbench/core/self_update.h"

namespace wb {

class TransferGuard {
 public:
  virtual ~TransferGuard() = default;
  // Runs transfer to its end and returns then. transfer may run on another thread:
  // it touches nothing of the window and hands what is meant for it to Post. An
  // exception escaping transfer escapes Run.
  virtual void Run(const std::function<void()>& transfer) = 0;
  // Runs a transfer that may be given up, as Run does; cancel is what the transfer
  // watches. A guard that learns that the user is leaving (the window's guard: a
  // request to close a window) sets it, so that the transfer ends soon instead of
  // being waited for. This one never sets it.
  virtual void RunCancellable(const std::function<void()>& transfer, std::atomic<bool>& /*cancel*/) {
    Run(transfer);
  }
  // Runs work on the thread that called Run: at once when called there, otherwise
  // soon, in the order posted and always before Run returns.
  virtual void Post(std::function<void()> work) = 0;
};

// Runs every transfer at once on the calling thread.
class InlineTransferGuard final : public TransferGuard {
 public:
  void Run(const std::function<void()>& transfer) override { transfer(); }
  void Post(std::function<void()> work) override { work(); }
};

// A mail transport whose sends run under a guard.
class GuardedMailTransport final : public MailTransport {
 public:
  GuardedMailTransport(TransferGuard& guard, MailTransport& mail) : guard_(guard), mail_(mail) {}
  MailResult Send(const MailServer& server, const MailMessage& message) override;

 private:
  TransferGuard& guard_;
  MailTransport& mail_;
};

// An HTTP client whose requests run under a guard. The body goes to the sink on the
// transfer's thread (it only writes a file or keeps bytes); the progress's begin
// and work reach the caller's callbacks through Post, work coalesced to the latest
// count, so that every count the window shows is one the transfer reached and the
// last one always arrives. The tick is not passed on: the guard keeps the window
// alive. Both requests may be given up (TransferGuard::RunCancellable): the guard's
// cancel takes the place of any in the limits.
class GuardedHttpTransport final : public HttpTransport {
 public:
  GuardedHttpTransport(TransferGuard& guard, HttpTransport& http) : guard_(guard), http_(http) {}
  HeadResult Head(const std::string& url, const TransferLimits& limits) override;
  GetResult Get(const std::string& url, const BodySink& sink, const TransferProgress& progress,
                const TransferLimits& limits) override;

 private:
  TransferGuard& guard_;
  HttpTransport& http_;
};

}  // namespace wb
