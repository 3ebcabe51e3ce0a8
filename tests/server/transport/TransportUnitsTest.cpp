// The transport's pure pieces: the rate limit's token bucket on a virtual clock, the request-target
// rules of the WebSocket handshake and the send queue with its buffer pool.

#include "server/transport/RequestTarget.h"
#include "server/transport/SendQueue.h"
#include "server/transport/TokenBucket.h"

#include <gtest/gtest.h>

namespace tarvolo::server {
namespace {

using namespace std::chrono_literals;

// Checks the transport's building blocks by direct calls, with no server, socket or thread. Time
// is passed to the token bucket as an argument, so refills are exact and need no sleeping.
// Handshake targets go through ParseRequestTarget first, and CheckSocketHandshake judges the
// parsed result. The send queue is driven in its cycle of filling Pending, StartWrite, and Sent
// until the batch is done, with buffers drawn from a pool that queues can share.
TEST(TokenBucketTest, AdmitsTheBurstThenRefillsAtTheRateUpToTheCapacity) {
  const TokenBucket::Clock::time_point start{};
  TokenBucket bucket(2.0, 3.0, start);
  EXPECT_TRUE(bucket.TryTake(start));
  EXPECT_TRUE(bucket.TryTake(start));
  EXPECT_TRUE(bucket.TryTake(start));
  EXPECT_FALSE(bucket.TryTake(start));
  // 499 ms at two tokens a second is 0.998 of a token. The refused attempt must not lose that
  // fraction, or the take at 500 ms would fail.
  EXPECT_FALSE(bucket.TryTake(start + 499ms)) << "just under one token";
  EXPECT_TRUE(bucket.TryTake(start + 500ms));
  EXPECT_FALSE(bucket.TryTake(start + 500ms));

  // A long pause refills to the capacity, not beyond.
  const auto later = start + 1h;
  // An hour at this rate would bring 7200 tokens, but only three fit.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bucket.TryTake(later)) << i;
  EXPECT_FALSE(bucket.TryTake(later));
  EXPECT_FALSE(bucket.TryTake(start)) << "a clock going back adds nothing";
}

TEST(TokenBucketTest, ZeroRateAdmitsEverything) {
  // The capacity of 1 plays no part: a rate of zero switches the limit off.
  TokenBucket bucket(0.0, 1.0, {});
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(bucket.TryTake({}));
}

TEST(RequestTargetTest, SplitsPathAndDecodesTheQuery) {
  // One target covers an escaped letter (%73 is s), a plus for a space, a repeated name, a name
  // without a value, an empty pair and an escape that is not hexadecimal.
  const RequestTarget target = ParseRequestTarget("/socket.io/?EIO=4&transport=web%73ocket&x=a+b&EIO=3&flag&&bad=%zz");
  EXPECT_EQ(target.path, "/socket.io/");
  EXPECT_EQ(target.query.at("EIO"), "4") << "the first of a repeated name";
  EXPECT_EQ(target.query.at("transport"), "websocket");
  EXPECT_EQ(target.query.at("x"), "a b");
  EXPECT_EQ(target.query.at("flag"), "");
  EXPECT_EQ(target.query.at("bad"), "%zz");
  EXPECT_EQ(ParseRequestTarget("/auth/login").path, "/auth/login");
  EXPECT_TRUE(ParseRequestTarget("/p?").query.empty());
  // An escape cut short by the end of the text is kept as it stands.
  EXPECT_EQ(ParseRequestTarget("/p?a=%4").query.at("a"), "%4");
}

TEST(RequestTargetTest, HandshakeIsAcceptedOnlyForEngineIo4OverWebSocketWithoutSid) {
  // A missing EIO counts as an unsupported version and a missing transport as an unknown one. The
  // order of the parameters and an extra t make no difference.
  const std::pair<const char*, HandshakeRefusal> cases[] = {
      {"/socket.io/?EIO=4&transport=websocket", HandshakeRefusal::None},
      {"/socket.io/?transport=websocket&EIO=4&t=Nx1", HandshakeRefusal::None},
      {"/socket.io/?EIO=3&transport=websocket", HandshakeRefusal::UnsupportedProtocolVersion},
      {"/socket.io/?transport=websocket", HandshakeRefusal::UnsupportedProtocolVersion},
      {"/socket.io/?EIO=4&transport=polling", HandshakeRefusal::UnknownTransport},
      {"/socket.io/?EIO=4", HandshakeRefusal::UnknownTransport},
      {"/socket.io/?EIO=4&transport=websocket&sid=x", HandshakeRefusal::UnknownSession},
  };
  for (const auto& [target, refusal] : cases) {
    EXPECT_EQ(CheckSocketHandshake(ParseRequestTarget(target)), refusal) << target;
  }
}

TEST(SendQueueTest, KeepsWhatTheSocketHasNotTakenInOrderAndCountsItAgainstTheLimit) {
  BufferPool pool;
  SendQueue queue(10, pool);
  queue.Pending() += "abcdef";
  queue.StartWrite();
  // Goes into a new batch, since the first six bytes are already being written.
  queue.Pending() += "gh";
  // Both batches count: 6 + 2 + 3 is 11, one over the limit of 10.
  EXPECT_FALSE(queue.Fits(3));
  // False while part of the batch is left. The two bytes of ef and the two waiting in gh make the
  // 4 below.
  EXPECT_FALSE(queue.Sent(4));
  EXPECT_EQ(queue.Unsent(), "ef");
  EXPECT_EQ(queue.Bytes(), 4u);
  EXPECT_TRUE(queue.Sent(2));
  // The finished batch does not bring on the next; gh becomes Unsent only with this call.
  queue.StartWrite();
  EXPECT_EQ(queue.Unsent(), "gh");
  EXPECT_TRUE(queue.Sent(2));
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Bytes(), 0u);
}

TEST(SendQueueTest, AWrittenBufferGoesBackToThePoolAndIsTheNextOneTaken) {
  BufferPool pool;
  SendQueue first(1 << 20, pool);
  SendQueue second(1 << 20, pool);
  first.Pending() += std::string(1000, 'a');
  first.StartWrite();
  // Kept only to compare addresses. At 1000 bytes the text lies on the heap, so the address stays
  // with the buffer as it changes hands.
  const char* written = first.Unsent().data();
  EXPECT_TRUE(first.Sent(1000));
  EXPECT_EQ(pool.Kept(), 1u);

  std::string& reused = second.Pending();
  EXPECT_EQ(reused.data(), written);
  // The reused buffer keeps its memory but not the old text, which would otherwise be sent again
  // by the second queue.
  EXPECT_TRUE(reused.empty());
  EXPECT_EQ(pool.Kept(), 0u);

  // A buffer grown large in a burst is freed instead of kept.
  reused += std::string(64 * 1024, 'b');
  second.StartWrite();
  EXPECT_TRUE(second.Sent(64 * 1024));
  EXPECT_EQ(pool.Kept(), 0u);
}

}  // namespace
}  // namespace tarvolo::server
