// The guard seam: the decorators run every send and request under the guard, and the
// download's progress reaches the caller through the guard's posts, in order and
// with the last count, also when the transfer runs on a thread of its own.
#include "workbench/core/transfer_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/fake_net.h"

namespace {

// Runs each transfer on a thread of its own and what it posts on the calling thread
// afterwards, as the window's guard does (its loop aside).
class ThreadGuard : public wb::TransferGuard {
 public:
  void Run(const std::function<void()>& transfer) override {
    ++runs;
    std::thread worker([&] {
      transferThread = std::this_thread::get_id();
      transfer();
    });
    worker.join();
    std::deque<std::function<void()>> posted;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      posted.swap(posted_);
    }
    for (auto& work : posted) work();
  }
  void Post(std::function<void()> work) override {
    if (std::this_thread::get_id() != transferThread) {
      work();
      return;
    }
    ++posts;
    const std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(work));
  }
  int runs = 0;
  int posts = 0;
  std::thread::id transferThread;

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> posted_;
};

// Hands the body over in pieces with progress after each.
class PiecewiseHttp : public wb::HttpTransport {
 public:
  std::thread::id thread;
  wb::HeadResult Head(const std::string&, const wb::TransferLimits&) override {
    thread = std::this_thread::get_id();
    return {true, 1000, {}};
  }
  wb::GetResult Get(const std::string&, const wb::BodySink& sink, const wb::TransferProgress& progress,
                    const wb::TransferLimits&) override {
    thread = std::this_thread::get_id();
    if (progress.tick) progress.tick();
    if (progress.begin) progress.begin(1000);
    for (int i = 1; i <= 100; ++i) {
      sink(std::string(10, 'x'));
      if (progress.work) progress.work(i * 10);
      if (progress.tick) progress.tick();
    }
    return {true, 1000, {}};
  }
};

struct Seen {
  std::vector<std::string> events;
  std::vector<std::int64_t> works;
  int ticks = 0;
  wb::TransferProgress Progress() {
    wb::TransferProgress progress;
    progress.begin = [this](std::int64_t expected) { events.push_back("begin " + std::to_string(expected)); };
    progress.work = [this](std::int64_t soFar) {
      if (works.empty()) events.push_back("work");
      works.push_back(soFar);
    };
    progress.tick = [this] { ++ticks; };
    return progress;
  }
};

TEST(TransferGuard, TheInlineGuardRunsTheTransferAndItsPostsAtOnce) {
  wb::InlineTransferGuard guard;
  PiecewiseHttp http;
  wb::GuardedHttpTransport guarded(guard, http);
  Seen seen;
  std::string body;
  const wb::GetResult got = guarded.Get("https://example.org/a", [&](std::string_view piece) {
    body.append(piece);
    return true;
  }, seen.Progress(), {});
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(http.thread, std::this_thread::get_id());
  EXPECT_EQ(body.size(), 1000u);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"begin 1000", "work"}));
  ASSERT_EQ(seen.works.size(), 100u);  // nothing to coalesce when every post runs at once
  EXPECT_EQ(seen.works.back(), 1000);
  EXPECT_EQ(seen.ticks, 0);  // the guard keeps the window alive, not the ticks
}

TEST(TransferGuard, ProgressFromAnotherThreadArrivesThroughThePostsInOrderWithTheLastCount) {
  ThreadGuard guard;
  PiecewiseHttp http;
  wb::GuardedHttpTransport guarded(guard, http);
  Seen seen;
  const wb::GetResult got = guarded.Get("https://example.org/a", [](std::string_view) { return true; },
                                        seen.Progress(), {});
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(guard.runs, 1);
  EXPECT_NE(http.thread, std::this_thread::get_id());
  EXPECT_EQ(seen.events, (std::vector<std::string>{"begin 1000", "work"}));
  // Coalesced: one post while the earlier one waits.
  ASSERT_EQ(seen.works.size(), 1u);
  EXPECT_EQ(seen.works.back(), 1000);
  EXPECT_EQ(guard.posts, 2);

  const wb::HeadResult head = guarded.Head("https://example.org/a", {});
  EXPECT_TRUE(head.ok);
  EXPECT_EQ(head.contentLength, 1000);
  EXPECT_EQ(guard.runs, 2);

  // Without progress callbacks nothing is posted.
  const int posts = guard.posts;
  EXPECT_TRUE(guarded.Get("https://example.org/a.sig", [](std::string_view) { return true; }, {}, {}).ok);
  EXPECT_EQ(guard.posts, posts);
}

TEST(TransferGuard, AMailSendRunsUnderTheGuardWithItsResult) {
  ThreadGuard guard;
  testing_fakes::FakeMailTransport mail;
  wb::GuardedMailTransport guarded(guard, mail);
  wb::MailMessage message;
  message.subject = "valmir_rayon_noyabr.stat";
  EXPECT_TRUE(guarded.Send({}, message).ok);
  mail.failure = "Timeout was reached";
  const wb::MailResult failed = guarded.Send({}, message);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, "Timeout was reached");
  EXPECT_EQ(guard.runs, 2);
  ASSERT_EQ(mail.sent.size(), 1u);
  EXPECT_EQ(mail.sent[0].second.subject, "valmir_rayon_noyabr.stat");
}

}  // namespace
