/*
 * Wraps the mail and HTTP transports so that each transfer runs inside a guard's Run or
 * RunCancellable. The result is written into a local that is captured by reference, and it is
 * returned once the guard returns. Each HTTP request gets its own cancel flag in a copy of the
 * limits. Get also relays progress through Post and coalesces work counts so that at most one post
 * is waiting.
 */
#include "workbench/core/transfer_guard.h"

#include <atomic>
#include <cstdint>

namespace wb {

MailResult GuardedMailTransport::Send(const MailServer& server, const MailMessage& message) {
  MailResult result;
  guard_.Run([&] { result = mail_.Send(server, message); });
  return result;
}

HeadResult GuardedHttpTransport::Head(const std::string& url, const TransferLimits& limits) {
  std::atomic<bool> cancel{false};
  TransferLimits cancellable = limits;
  cancellable.cancel = &cancel;
  HeadResult result;
  guard_.RunCancellable([&] { result = http_.Head(url, cancellable); }, cancel);
  return result;
}

GetResult GuardedHttpTransport::Get(const std::string& url, const BodySink& sink, const TransferProgress& progress,
                                    const TransferLimits& limits) {
  // The latest count, and whether a post that will show it is still to run. Every
  // post runs before Run returns, so these outlive them.
  std::atomic<std::int64_t> latest{0};
  std::atomic<bool> pending{false};
  const auto showLatest = [&] {
    // Cleared before latest is read, so a count stored after the load finds pending false and
    // posts again instead of being lost.
    pending.store(false);
    progress.work(latest.load());
  };

  TransferProgress relay;
  if (progress.begin)
    relay.begin = [&](std::int64_t expected) { guard_.Post([&progress, expected] { progress.begin(expected); }); };
  if (progress.work)
    relay.work = [&](std::int64_t soFar) {
      latest.store(soFar);
      // exchange returns the old flag, so only the first count after a shown one posts. If counts
      // 10, 20 and 30 arrive before the post runs, one call shows 30.
      if (!pending.exchange(true)) guard_.Post(showLatest);
    };

  std::atomic<bool> cancel{false};
  TransferLimits cancellable = limits;
  cancellable.cancel = &cancel;
  GetResult result;
  guard_.RunCancellable([&] { result = http_.Get(url, sink, relay, cancellable); }, cancel);
  return result;
}

}  // namespace wb
