// The play-queue owner's own contract, on a bare session record: entries taken and given back,
// appends in order, the held ring oldest first, and the walks that remove, visit and find plays.
#include "wavemix/play_queues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using wavemix::kEntryPoolSize;
using wavemix::kMixChannels;
using wavemix::MIX_CLOSED;
using wavemix::MIX_ENDLESS;
using wavemix::PlayQueues;
using wavemix::TPlayEntry;

// Exercises PlayQueues directly on a TSessionRec, with no device, mixing or loaded sound.
// Attaching links the two, after which the queues live in the record's aQueue and the held plays
// in its pHeld, where the tests read them back. Entries travel from the pool to a queue or the
// held ring and return to the pool when removed, so the free count shows whether one was lost. A
// channel is opened before plays are appended to it. The two waves serve only as addresses to tell
// plays apart.
TLoadedWave waveA{};
TLoadedWave waveB{};

class PlayQueuesTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each one starts with closed channels and a
    // full pool.
    PlayQueuesTest() { queues_.attach(session_); }

    // Takes an entry for `wave` and queues it last on `channel`, ending at `end`.
    TPlayEntry* queue(int channel, TLoadedWave* wave, int32_t end = MIX_ENDLESS) {
        // The result is used without a null check, so a test must not call this helper with the
        // pool exhausted.
        TPlayEntry* entry = queues_.take();
        entry->pWave = wave;
        entry->params.nChannel = channel;
        entry->nEnd = end;
        queues_.append(channel, entry);
        return entry;
    }
    // Needs no open channel: the channel is just recorded in the entry, and the ring is shared by
    // all channels.
    TPlayEntry* held(int channel, TLoadedWave* wave) {
        TPlayEntry* entry = queues_.take();
        entry->pWave = wave;
        entry->params.nChannel = channel;
        queues_.hold(entry);
        return entry;
    }
    std::vector<TPlayEntry*> queued(int channel) const {
        std::vector<TPlayEntry*> plays;
        // Stops at null only, so the channel has to be open; MIX_CLOSED is a marker and must not
        // be followed as an entry.
        for (TPlayEntry* e = session_.aQueue[channel]; e != nullptr; e = e->pNext)
            plays.push_back(e);
        return plays;
    }
    // The held plays, taken back oldest first and held again in the same order.
    std::vector<TPlayEntry*> heldInOrder() {
        // The ring is emptied completely before anything is held again. Holding inside the first
        // loop would make each play the newest again, and the loop would never end.
        std::vector<TPlayEntry*> plays;
        while (TPlayEntry* e = queues_.takeOldestHeld()) plays.push_back(e);
        for (TPlayEntry* e : plays) queues_.hold(e);
        return plays;
    }

    // Declared before queues_, so the record is built first and destroyed last, and outlives the
    // object attached to it.
    TSessionRec session_{};
    PlayQueues queues_;
};

TEST_F(PlayQueuesTest, AttachingClosesEveryChannelAndFreesEveryEntry) {
    // This is not a real entry, merely a non-null address, to show that attaching overwrites the
    // old head.
    session_.pHeld = reinterpret_cast<TPlayEntry*>(&waveA);  // left over from anything before
    queues_.attach(session_);
    for (int c = 0; c < kMixChannels; ++c) {
        EXPECT_EQ(MIX_CLOSED, session_.aQueue[c]) << c;
        EXPECT_FALSE(queues_.isOpen(c)) << c;
    }
    EXPECT_EQ(nullptr, session_.pHeld);
    EXPECT_EQ(kEntryPoolSize, queues_.freeCount());
    EXPECT_TRUE(queues_.allIdle()) << "closed channels are idle";
}

TEST_F(PlayQueuesTest, ThePoolHandsOutEachEntryOnceAndThenNone) {
    std::vector<TPlayEntry*> taken;
    while (TPlayEntry* e = queues_.take()) {
        EXPECT_TRUE(queues_.isPoolEntry(e));
        EXPECT_EQ(nullptr, e->pNext) << "a taken entry links nowhere";
        // Comparing with all earlier entries proves that none is handed out twice before it is
        // given back.
        for (TPlayEntry* before : taken) ASSERT_NE(before, e);
        taken.push_back(e);
    }
    EXPECT_EQ(static_cast<size_t>(kEntryPoolSize), taken.size());
    EXPECT_EQ(0, queues_.freeCount());
    // The pool is drained at this point, so the entry given back is the only one that take can
    // return.
    queues_.giveBack(taken[7]);
    EXPECT_EQ(taken[7], queues_.take()) << "an entry given back is the next one handed out";
}

TEST_F(PlayQueuesTest, AppendQueuesLastAndNamesThePlayBefore) {
    queues_.open(2);
    EXPECT_TRUE(queues_.isEmpty(2));
    TPlayEntry* first = queue(2, &waveA);
    EXPECT_FALSE(queues_.isEmpty(2));
    EXPECT_FALSE(queues_.allIdle());
    // Taken by hand instead of through the helper, because the helper discards what append
    // returns.
    TPlayEntry* second = queues_.take();
    EXPECT_EQ(first, queues_.append(2, second));
    TPlayEntry* third = queues_.take();
    EXPECT_EQ(second, queues_.append(2, third));
    EXPECT_EQ((std::vector<TPlayEntry*>{first, second, third}), queued(2));
}

// The ring links a to b to c and back to a. With pHeld on the newest, both ends are one step away,
// so holding and taking the oldest need no walk.
TEST_F(PlayQueuesTest, HeldPlaysComeBackOldestFirst) {
    TPlayEntry* a = held(0, &waveA);
    TPlayEntry* b = held(1, &waveA);
    TPlayEntry* c = held(0, &waveB);
    EXPECT_EQ(c, session_.pHeld) << "the ring's head is the newest";
    EXPECT_EQ(a, session_.pHeld->pNext) << "whose link leads to the oldest";
    EXPECT_EQ(a, queues_.takeOldestHeld());
    EXPECT_EQ(b, queues_.takeOldestHeld());
    EXPECT_EQ(c, queues_.takeOldestHeld());
    EXPECT_EQ(nullptr, queues_.takeOldestHeld());
    // Taking the last play must clear the head too, or it would still point at an entry no longer
    // held.
    EXPECT_EQ(nullptr, session_.pHeld);
}

TEST_F(PlayQueuesTest, RemoveWhereKeepsTheOrderOfWhatRemainsInQueuesAndHeldRing) {
    queues_.open(0);
    queues_.open(1);
    queues_.open(5);
    // Channel 0 gets A, B, A, B, so the removal has to unlink both the head and an entry between
    // two that stay.
    queue(0, &waveA);
    TPlayEntry* b0 = queue(0, &waveB);
    queue(0, &waveA);
    TPlayEntry* b0again = queue(0, &waveB);
    queue(1, &waveA);
    // The ring gets B, A, B, so the play to be removed lies between two kept ones.
    TPlayEntry* heldB = held(5, &waveB);
    held(5, &waveA);
    TPlayEntry* heldBagain = held(1, &waveB);
    const int freeBefore = queues_.freeCount();

    queues_.removeWhere([](const TPlayEntry& e) { return e.pWave == &waveA; });
    EXPECT_EQ((std::vector<TPlayEntry*>{b0, b0again}), queued(0));
    EXPECT_TRUE(queues_.isEmpty(1)) << "open, with nothing queued";
    EXPECT_TRUE(queues_.isEmpty(5));
    EXPECT_EQ((std::vector<TPlayEntry*>{heldB, heldBagain}), heldInOrder());
    // Four plays used waveA: two on channel 0, one on channel 1 and one held.
    EXPECT_EQ(freeBefore + 4, queues_.freeCount());

    // Removing everything also covers the ring's last entry, and the full free count shows that no
    // entry leaked.
    queues_.removeWhere([](const TPlayEntry&) { return true; });
    EXPECT_TRUE(queues_.allIdle());
    EXPECT_EQ(nullptr, session_.pHeld);
    EXPECT_EQ(kEntryPoolSize, queues_.freeCount());
}

TEST_F(PlayQueuesTest, RemoveHeldWhereLeavesQueuedPlaysAlone) {
    queues_.open(3);
    TPlayEntry* queuedA = queue(3, &waveA);
    held(3, &waveA);
    TPlayEntry* keptB = held(4, &waveB);
    // The queued play is on channel 3 as well and would match, so its survival shows that only the
    // ring is searched.
    queues_.removeHeldWhere([](const TPlayEntry& e) { return e.params.nChannel == 3; });
    EXPECT_EQ((std::vector<TPlayEntry*>{queuedA}), queued(3));
    EXPECT_EQ((std::vector<TPlayEntry*>{keptB}), heldInOrder());
}

TEST_F(PlayQueuesTest, RemoveFinishedTakesOnlyTheFrontPlaysThatAreOver) {
    queues_.open(0);
    queues_.open(6);
    // A play is over once its end is at or before the position: at 200 the ends 100 and 200 are
    // over, and 300 is not.
    TPlayEntry* over0 = queue(0, &waveA, 100);
    TPlayEntry* endsNow0 = queue(0, &waveA, 200);
    TPlayEntry* sounding0 = queue(0, &waveA, 300);
    TPlayEntry* sounding6 = queue(6, &waveB, 250);
    TPlayEntry* laterButOver6 = queue(6, &waveB, 150);  // behind one still sounding: stays
    std::vector<std::pair<int, const TPlayEntry*>> finished;
    const int freeBefore = queues_.freeCount();

    // The callback receives each play with its channel, front to back. Only addresses are kept and
    // compared here, as the entries are back in the pool afterwards.
    queues_.removeFinished(
        200, [&](int channel, const TPlayEntry& play) { finished.emplace_back(channel, &play); });
    EXPECT_EQ((std::vector<std::pair<int, const TPlayEntry*>>{{0, over0}, {0, endsNow0}}),
              finished);
    EXPECT_EQ((std::vector<TPlayEntry*>{sounding0}), queued(0));
    EXPECT_EQ((std::vector<TPlayEntry*>{sounding6, laterButOver6}), queued(6));
    EXPECT_EQ(freeBefore + 2, queues_.freeCount());
}

TEST_F(PlayQueuesTest, FirstNotOverSkipsEndedPlaysAndTellsEmptyAndClosedQueuesApart) {
    queues_.open(1);
    TPlayEntry* first = queue(1, &waveA, 100);
    TPlayEntry* second = queue(1, &waveA, 400);
    struct Case {
        const char* name;
        TPlayEntry* head;
        int64_t position;
        TPlayEntry* expected;
    };
    // The search starts from the head it is given and changes nothing, so the last three cases can
    // share one queue with ends 100 and 400. A closed and an empty queue both give null, and the
    // closed marker must not be read as an entry.
    const Case cases[] = {
        {"closed queue", MIX_CLOSED, 0, nullptr},
        {"empty queue", nullptr, 0, nullptr},
        {"first play still sounding", first, 99, first},
        {"first play ends here", first, 100, second},
        {"every play over", first, 400, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, PlayQueues::firstNotOver(c.head, c.position));
    }
}

TEST_F(PlayQueuesTest, ForEachQueuedVisitsOpenChannelsInStartOrderAndAnyPlaySeesHeldOnes) {
    queues_.open(0);
    queues_.open(7);
    TPlayEntry* a = queue(0, &waveA);
    TPlayEntry* b = queue(0, &waveA);
    TPlayEntry* c = queue(7, &waveA);
    held(7, &waveB);
    std::vector<TPlayEntry*> visited;
    // The channels between 0 and 7 are closed and have to be skipped. The visit goes by channel
    // number and, within a channel, from front to back.
    queues_.forEachQueued([&](TPlayEntry& play) { visited.push_back(&play); });
    EXPECT_EQ((std::vector<TPlayEntry*>{a, b, c}), visited) << "held plays are not queued";
    EXPECT_TRUE(queues_.anyPlay([](const TPlayEntry& e) { return e.pWave == &waveB; }))
        << "a held play counts";
    // Both helpers set a wave on every entry, so this search goes through queued and held plays
    // without a match.
    EXPECT_FALSE(queues_.anyPlay([](const TPlayEntry& e) { return e.pWave == nullptr; }));
}

TEST_F(PlayQueuesTest, ClosingAndDroppingReturnQueuedPlaysToThePool) {
    queues_.open(4);
    queue(4, &waveA);
    queue(4, &waveA);
    queue(4, &waveB);
    // Dropping returns the number of plays removed and leaves the channel open; closing, below,
    // also returns the plays but marks the channel closed.
    EXPECT_EQ(3, queues_.dropQueued(4));
    EXPECT_TRUE(queues_.isEmpty(4));
    EXPECT_EQ(0, queues_.dropQueued(5)) << "a closed channel has nothing to drop";
    queue(4, &waveA);
    queues_.close(4);
    EXPECT_FALSE(queues_.isOpen(4));
    EXPECT_EQ(kEntryPoolSize, queues_.freeCount());
}

}  // namespace
