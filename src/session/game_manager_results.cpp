// The settlement of a mission: success or failure, unlocks, achievements, play time, coin
// counting and the rewarded video of the result panel.
#include <cmath>
#include <string>

#include "ads/data_vesk.hpp"
#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"
#include "race/info_list.hpp"
#include "session/game_manager.hpp"
#include "session/level_table.hpp"

namespace seabed {

namespace {

// Indexed by rank - 1; the range check in FinishingSentence() has to match the number of entries.
constexpr const char* kOrdinals[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// duckedMusic_ doubles as the flag that a duck is in force. Restoring empties it, so a second
// restore, for example from OnDestroy(), leaves the volume alone.
void GameManager::DuckMusic(bool duck) {
    if (!duck) {
        if (AudioSource* music = duckedMusic_.Get()) music->volume = musicBeforeDuck_;
        duckedMusic_.Reset();
        return;
    }
    SoundManager* sound = SoundManager::instance.Get();
    AudioSource* music = sound ? sound->bgAudioSource.Get() : nullptr;
    // A second duck must not save the halved volume as the original: 0.8 would become 0.4, and 0.4
    // would then be what comes back.
    if (!music || duckedMusic_) return;
    duckedMusic_ = music;
    musicBeforeDuck_ = music->volume;
    music->volume *= 0.5f;
}

std::string GameManager::FinishingSentence(int rank) {
    std::string s = "You Came at ";
    if (rank >= 1 && rank <= 8) s += kOrdinals[rank - 1];
    return s + " Position";
}

// MissionComplete() has already turned ranks of 3 and beyond into a failure, so there the single
// star is left for a rank below 1, such as the 0 used when the car has no InfoList.
int GameManager::StarCount(int rank) {
    if (rank == 1) return 3;
    if (rank == 2) return 2;
    return 1;
}

// Outside races the score is the coins gained and finished plays no part. In a race it is the
// level time in milliseconds, so 62.5 seconds is offered as 62500, and an unfinished race is
// abandoned. The second argument tells a time from a coin score.
void GameManager::SettleGhost(bool finished) {
    GhostRun* run = ghost.Get();
    if (!run) return;
    if (currentMode != 1)
        run->Offer(coins - startCoins, false);
    else if (finished)
        run->Offer(static_cast<int>(std::lround(world().time().timeSinceLevelLoad * 1000.0)), true);
    else
        run->Abandon();
}

void GameManager::MissionComplete() {
    // Settled before the rank is checked, so a race finished in third place still offers its time
    // before MissionFail() takes over.
    if (!isGameOver) SettleGhost(true);
    InfoList* info = playerInfo();
    const int rank = info ? info->rank : 0;
    // MissionFail() sets isGameOver, so the next line ends this method for a losing rank as well
    // as for a repeated call.
    if (rank >= 3) MissionFail(0);
    if (isGameOver) return;
    isGameOver = true;
    CalculateGameTime();
    PlaySound(&SoundManager::levelCompleteClip);
    StopClock();

    Preferences& prefs = world().prefs();
    int unlocked = prefs.GetInt(keys::LevelsUnlocked);
    // Only the newest unlocked level opens another: with 2 unlocked, completing level 2 gives 3,
    // while replaying level 1 leaves 2. The count stops at lastLevel().
    if (unlocked < LevelTable::Of(world()).lastLevel() && currentLevel >= unlocked) {
        ++unlocked;
        prefs.SetInt(keys::LevelsUnlocked, unlocked);
    }
    if (unlocked == 14)
        keys::RaiseAchievement(prefs, 6);
    else if (unlocked == 4)
        keys::RaiseAchievement(prefs, 4);

    str = FinishingSentence(rank);
    const int starCount = StarCount(rank);
    if (rank == 1) keys::RaiseAchievement(prefs, 0);
    // The sprites are chosen now, but MissionCompleteRoutine() reveals them later one by one. Rank
    // 2 colours the first two yellow and the rest grey.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->sprite = static_cast<int>(i) < starCount ? starYellow : starGrey;

    DuckMusic(true);
    StartCoroutine(MissionCompleteRoutine());
}

// Values from 50 up take 50 equal steps, smaller ones a step per coin. For 1230 the step is 24,
// the loop reaches 1200 and the last line writes the exact 1230. Zero or less skips the loop.
// counter, inc and temp are members, so two counts must not overlap; the caller awaits each one.
// prefix is kept as a bare pointer across the waits and must outlive them, as a literal does.
Routine GameManager::CountCoins(Ref<Text> text, const char* prefix, int value) {
    if (value >= 50) {
        counter = 50;
        inc = value / 50;
    } else {
        counter = value;
        inc = 1;
    }
    temp = 0;
    PlaySound(&SoundManager::coinsCounting);
    for (int i = 0; i < counter; ++i) {
        temp += inc;
        if (text) text->text = prefix + std::to_string(temp);
        co_await waitTemp;
    }
    if (text) text->text = prefix + std::to_string(value);
}

Routine GameManager::MissionCompleteRoutine() {
    co_await waitOneSecond;
    SetActive(gameplayPanel, false);
    SetActive(missionCompletePanel, true);
    SetActive(vehicleObj, false);
    for (auto& star : stars) {
        if (star) star->gameObject().SetActive(true);
        PlaySound(&SoundManager::coinPopClip);
        co_await WaitForSeconds{0.8f};
    }
    DuckMusic(false);
    if (currentMode == 1 && positionText) {
        // Types out the sentence that MissionComplete() left in str, one character per wait.
        for (char c : str) {
            positionText->text += c;
            co_await waitTemp;
        }
    }
    coinsEarned = coins - startCoins;
    co_await WaitForRoutine{
        StartCoroutine(CountCoins(coinsEarnedText, "Coins Earned: ", coinsEarned))};
    // Cuts the counting sound as soon as the figures have stopped.
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StopOneShotClip();
    const LevelsInfo* level = currentLevelInfo();
    levelReward = level ? level->reward : 0;
    co_await WaitForRoutine{StartCoroutine(
        CountCoins(levelCompleteRewardText, "Level Complete Reward: ", levelReward))};
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StopOneShotClip();
    // With coins at 250, startCoins at 100 and a reward of 500 this gives 250 + 150 + 500 = 900.
    // The saturating sums stop at the limit instead of overflowing.
    totalCoins = keys::SaturatingAdd(coins, keys::SaturatingAdd(coinsEarned, levelReward));
    co_await WaitForRoutine{
        StartCoroutine(CountCoins(coinsTextGameComplete, "Total Coins: ", totalCoins))};
    Preferences& prefs = world().prefs();
    // This overwrites the stored balance, so a video payment made earlier would be lost. That is
    // why PayRewardedVideo() waits for countsDone_.
    prefs.SetInt(keys::Coins, totalCoins);
    levelEarning = keys::SaturatingAdd(coinsEarned, levelReward);
    // Lifetime earnings are added up only until achievement 5 is claimed; it is raised at 50000.
    if (prefs.GetInt(keys::AchievementClaimed(5)) == 0) {
        const int earnings = keys::SaturatingAdd(prefs.GetInt(keys::GameEarnings), levelEarning);
        prefs.SetInt(keys::GameEarnings, earnings);
        if (earnings >= 50000) keys::RaiseAchievement(prefs, 5);
    }
    countsDone_ = true;
    // A video finished while the counts ran pays now, after the balance above was written.
    if (videoRewardPending_) PayRewardedVideo();
}

// Ends the mission as lost, with reason 1 for running out of time and other values for a plain
// failure. The earnings total grows by the coins gained, without a level reward.
void GameManager::MissionFail(int reason) {
    if (isGameOver) return;
    SettleGhost(false);
    CalculateGameTime();
    if (coinsTextGameover) coinsTextGameover->text = "Coins: " + std::to_string(coins);
    isGameOver = true;
    SetActive(gameplayPanel, false);
    StopClock();
    // The title is found by position, as the first child of the panel's first child, so reordering
    // the panel's children moves the text elsewhere.
    if (missionFailPanel && missionFailPanel->transform().childCount() > 0) {
        Transform* first = missionFailPanel->transform().GetChild(0);
        if (first->childCount() > 0)
            if (auto* title = first->GetChild(0)->gameObject().GetComponent<Text>())
                title->text = reason == 1 ? "Time's Up" : "Mission Fail";
    }
    StartCoroutine(MissionFailRoutine());
    coinsEarned = coins - startCoins;
    Preferences& prefs = world().prefs();
    if (prefs.GetInt(keys::AchievementClaimed(5)) == 0) {
        const int earnings = keys::SaturatingAdd(prefs.GetInt(keys::GameEarnings), coinsEarned);
        prefs.SetInt(keys::GameEarnings, earnings);
        if (earnings >= 50000) keys::RaiseAchievement(prefs, 5);
    }
}

Routine GameManager::MissionFailRoutine() {
    co_await waitOneSecond;
    PlaySound(&SoundManager::coinsCounting);
    SetActive(missionFailPanel, true);
    SetActive(vehicleObj, false);
}

// If startTime is 10, an outcome at 70 adds 60 seconds, and the scene's end at 75 adds only the
// remaining 5.
void GameManager::CalculateGameTime() {
    Preferences& prefs = world().prefs();
    const int now = static_cast<int>(world().time().time);
    const int t = keys::SaturatingAdd(prefs.GetInt(keys::GameTime), now - startTime);
    prefs.SetInt(keys::GameTime, t);
    // Each second counts once, even though both the outcome and the scene's end add time.
    startTime = now;
    if (t >= 600) keys::RaiseAchievement(prefs, 1);
    if (t >= 1200) keys::RaiseAchievement(prefs, 3);
}

// NetD is asked first, and NetC is tried only when NetD is absent or not ready. With neither ready
// nothing happens.
void GameManager::ShowRewardedAd() {
    World& w = world();
    if (NetD* netD = w.Service<NetD>(); netD && netD->IsReady(NetD::kRewardedPlacement)) {
        // The result may arrive after the scene has gone, so the callback holds a Ref and checks
        // it instead of capturing this.
        Ref<GameManager> self(this);
        NetDShowOptions options;
        options.resultCallback = [self](ShowResult result) {
            if (GameManager* gm = self.Get()) gm->HandleShowResult(result);
        };
        netD->Show(NetD::kRewardedPlacement, std::move(options));
        return;
    }
    if (NetC* netC = w.Service<NetC>(); netC && netC->IsRewardedInterstitialReady())
        netC->ShowRewardedInterstitial();
}

void GameManager::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            log::Error("The ad failed to be shown.");
            break;
        case ShowResult::Skipped:
            log::Info("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Finished:
            log::Info("The ad was successfully shown.");
            Data_Vesk::RewardedAdWatched(world());  // pays the panel through the scene payout
            break;
    }
}

void GameManager::PayRewardedVideo() {
    // Only a completed mission's result panel offers the video, and it pays once.
    if (videoRewardPaid || !isGameOver || !missionCompletePanel ||
        !missionCompletePanel->activeSelf())
        return;
    // The amounts are not final while the counts run. The payment is noted here, and
    // MissionCompleteRoutine() makes it at its end.
    if (!countsDone_) {
        videoRewardPending_ = true;
        return;
    }
    videoRewardPending_ = false;
    videoRewardPaid = true;
    // Paid before RewardUser() doubles both amounts; the other way round the video would pay twice
    // as much.
    keys::AddCoins(world().prefs(), keys::SaturatingAdd(coinsEarned, levelReward));
    RewardUser();
}

// Changes only the amounts in memory and the texts, not the stored balance. In the example of 250
// coins, 150 earned and a reward of 500, the total shown is 250 + 300 + 1000 = 1550, which matches
// the stored 900 plus the 650 just paid.
void GameManager::RewardUser() {
    coinsEarned = keys::SaturatingAdd(coinsEarned, coinsEarned);
    levelReward = keys::SaturatingAdd(levelReward, levelReward);
    if (levelCompleteRewardText)
        levelCompleteRewardText->text = "Level Complete Reward: " + std::to_string(levelReward);
    if (coinsEarnedText) coinsEarnedText->text = "Coins Earned: " + std::to_string(coinsEarned);
    if (coinsTextGameComplete)
        coinsTextGameComplete->text =
            "Total Coins: " + std::to_string(keys::SaturatingAdd(
                                  coins, keys::SaturatingAdd(coinsEarned, levelReward)));
}

}  // namespace seabed
