// The cue player's own contract on the scripted output: an unchanged cue file that still sounds
// plays its wave again, a changed one loads anew and the wave it replaced goes once silent, the
// replaced waves stay bounded, and release leaves nothing loaded.
#include "game/cue_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/wavemix/mixer_fixture.h"

namespace {

using game::CuePlayer;

class CuePlayerTest : public mixtest::MixerTest {
  protected:
    // The mixer is activated and given its channels before the player is built on it. The player
    // is handed a reference, so the mixer has to outlive it.
    CuePlayerTest() {
        mixer_ = std::make_unique<TWaveMix>();
        mixer_->SetActivated(true);
        mixer_->SetChannels(31);
        cues_ = std::make_unique<CuePlayer>(*mixer_);
    }
    // Teardown order matters: the player lets go of its waves while the mixer still exists, then
    // the player goes, then the mixer, and the files last.
    ~CuePlayerTest() override {
        if (cues_) cues_->release();
        cues_.reset();
        mixer_.reset();
        for (const std::string& path : files_) std::remove(path.c_str());
    }

    // Writes (or rewrites) the cue file `name`: `bytes` samples, 8-bit mono at 11025 Hz.
    std::string writeCue(const std::string& name, std::size_t bytes) {
        const std::string path = ::testing::TempDir() + "cue_player_" + name;
        const std::vector<uint8_t> image =
            mixtest::waveImage(1, 11025, 8, std::vector<uint8_t>(bytes, 0x90));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before its path is returned.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        // A rewritten file is listed twice; the second removal finds nothing and its result is
        // ignored.
        files_.push_back(path);
        return path;
    }
    void finishUntilSilent() {
        // Bounded at 100 rounds, so a wave that never ends fails the assertion below instead of
        // hanging the test.
        for (int round = 0; round < 100 && cues_->sounding(); ++round) finishBlocks(1);
        ASSERT_FALSE(cues_->sounding());
    }

    std::unique_ptr<TWaveMix> mixer_;
    std::unique_ptr<CuePlayer> cues_;
    std::vector<std::string> files_;
};

TEST_F(CuePlayerTest, AnUnchangedCueThatStillSoundsPlaysItsWaveAgain) {
    const std::string step = writeCue("step.wav", 20000);
    cues_->play(0, step);
    cues_->play(0, step);
    // Two plays are counted but one wave is held: 20000 samples of one byte each.
    EXPECT_EQ(2u, cues_->played());
    EXPECT_EQ(1u, cues_->wavesLoaded()) << "one copy of the samples";
    EXPECT_EQ(20000u, cues_->waveBytes());
}

TEST_F(CuePlayerTest, AChangedCueLoadsAnewAndTheWaveItReplacedGoesOnceSilent) {
    const std::string step = writeCue("changed.wav", 6000);
    cues_->play(0, step);
    // The new length marks the file as changed. Both waves are then held, 6000 + 3000 = 9000
    // bytes.
    writeCue("changed.wav", 3000);
    cues_->play(0, step);
    EXPECT_EQ(2u, cues_->wavesLoaded()) << "the replaced wave still sounds";
    EXPECT_EQ(9000u, cues_->waveBytes());
    finishUntilSilent();
    EXPECT_EQ(2u, cues_->wavesLoaded()) << "released only at the next cue";
    // This cue drops the silent 6000-byte wave and adds 500 bytes to the 3000 of slot 0, giving
    // 3500.
    cues_->play(1, writeCue("click.wav", 500));
    EXPECT_EQ(2u, cues_->wavesLoaded()) << "the new slot wave in, the silent replaced one out";
    EXPECT_EQ(3500u, cues_->waveBytes());
}

TEST_F(CuePlayerTest, PastTheBoundAChangedFileReplaysItsSlotWaveAndAnotherFileIsSilent) {
    const std::string step = writeCue("bound.wav", 30000);
    cues_->play(0, step);
    for (std::size_t replaced = 1; replaced <= CuePlayer::kMostReplacedWaves; ++replaced) {
        // A different size each round, 30001, 30002 and so on, so that each play finds a changed
        // file and pushes one more wave among the replaced.
        writeCue("bound.wav", 30000 + replaced);
        cues_->play(0, step);
        EXPECT_EQ(1 + replaced, cues_->wavesLoaded());
    }
    const std::size_t loaded = cues_->wavesLoaded();
    // Changed once more, but with the bound reached nothing is loaded. The play still counts: the
    // first one, one per replaced wave, and this one make the bound plus 2.
    writeCue("bound.wav", 29000);
    cues_->play(0, step);
    EXPECT_EQ(loaded, cues_->wavesLoaded()) << "the slot's wave of the same file plays again";
    EXPECT_EQ(CuePlayer::kMostReplacedWaves + 2, cues_->played());
    cues_->play(0, writeCue("other.wav", 1000));
    EXPECT_EQ(loaded, cues_->wavesLoaded()) << "a cue of another file is silent";
    EXPECT_EQ(CuePlayer::kMostReplacedWaves + 2, cues_->played());
}

TEST_F(CuePlayerTest, ReleaseLeavesNoWaveLoadedAndAnEmptyPathPlaysNothing) {
    cues_->preload(writeCue("preload.wav", 800));
    // Preloading one file fills each slot with a wave of its own, and the play count below stays
    // at 0.
    EXPECT_EQ(CuePlayer::kSlots, cues_->wavesLoaded());
    cues_->play(0, "");
    EXPECT_EQ(0u, cues_->played());
    cues_->play(0, writeCue("first.wav", 700));
    // The new wave of slot 0 comes on top of the preloaded ones, because the wave it replaced is
    // still held at this point.
    EXPECT_EQ(CuePlayer::kSlots + 1, cues_->wavesLoaded()) << "the preloaded wave was replaced";
    cues_->release();
    EXPECT_EQ(0u, cues_->wavesLoaded());
    EXPECT_FALSE(cues_->sounding());
}

}  // namespace
