#pragma once

#include <array>
#include <string_view>

/// The game's one table of shared texts: object tags, animation parameter names, obstacle type
/// names, runner object names and analytics event names, each spelled once. Comparisons against
/// them are exact and case-sensitive.
class Constants {
  public:
    // Object tags: the labels scene objects carry, compared in trigger handlers and look-ups.

    /// The runner.
    static constexpr std::string_view PlayerTag = "Player";
    /// Obstacles standing on the track.
    static constexpr std::string_view GroundObstacleTag = "GroundObstacle";
    /// Obstacles in the air.
    static constexpr std::string_view AirObstacleTag = "AirObstacle";
    /// ASA pickups, which the feather magnet gathers.
    static constexpr std::string_view ASATag = "ASA";
    /// Kitto (super sandals) pickups.
    static constexpr std::string_view KittoTag = "Kitto";
    /// The monkey; a coconut can be thrown only while one exists.
    static constexpr std::string_view MonkeyTag = "Monkey";
    /// A thrown coconut.
    static constexpr std::string_view CoconutTag = "Coconut";
    /// Fura energy boost pickups.
    static constexpr std::string_view FuraTag = "Fura";
    /// Groundnut peel pickups.
    static constexpr std::string_view GroundnutPealTag = "GroundnutPeal";
    /// The groundnut peel the runner rides (also the name of the runner's child object).
    static constexpr std::string_view GroundnutPealPlayerAttTag = "GroundnutPealPlayerAttTag";
    /// Broomstick pickups.
    static constexpr std::string_view FlyingBroomTag = "FlyingBroom";
    /// The ground.
    static constexpr std::string_view GroundTag = "Ground";
    /// Calabash multiplier pickups.
    static constexpr std::string_view CalabashMultiplierTag = "CalabashMultiplier";
    /// Feather magnet pickups.
    static constexpr std::string_view FeatherMagnetTag = "FeatherMagnet";
    /// The volume that sets the monkey off.
    static constexpr std::string_view MonkeyTriggerTag = "MonkeyTrigger";
    /// The witch's arrow.
    static constexpr std::string_view ArrowTag = "Arrow";
    /// The borders of a wide path.
    static constexpr std::string_view WidePathBorderTag = "WidePathBorder";

    // Status texts (shown by no screen).

    /// The status before a run.
    static constexpr std::string_view StatusTapToStart = "Tap to start";
    /// The status after a death.
    static constexpr std::string_view StatusDeadTapToStart = "Dead. Tap to start";

    // Animation parameters: the runner's boolean flags, and START_SPRINT, a state played directly.

    /// Flag "started".
    static constexpr std::string_view AnimationStarted = "started";
    /// Flag "jump".
    static constexpr std::string_view AnimationJump = "jump";
    /// On while the groundnut peel is ridden.
    static constexpr std::string_view START_SKATEBOARD = "startSkateboard";
    /// On while a broomstick flies.
    static constexpr std::string_view START_PILOTING = "startPiloting";
    /// The state played when the runner starts running.
    static constexpr std::string_view START_SPRINT = "playerSprint";
    /// On while the runner jumps.
    static constexpr std::string_view START_JUMP = "playerJump";
    /// On while the runner rolls.
    static constexpr std::string_view START_ROLL = "playerRoll";
    /// The runner's death.
    static constexpr std::string_view START_DIE = "playerDie";
    /// On for a moment after a broomstick flight ends.
    static constexpr std::string_view START_FALLING_IDLE = "fallingIdle";
    /// A step to the right-hand lane.
    static constexpr std::string_view STRAFE_RIGHT = "strafeRight";
    /// A step to the left-hand lane.
    static constexpr std::string_view STRAFE_LEFT = "strafeLeft";
    /// On while the runner staggers after a hit.
    static constexpr std::string_view STAGGER = "stagger";
    /// On while the runner throws a coconut.
    static constexpr std::string_view THROW = "throw";

    // Idle gestures of the summary screen's runners.

    /// Gesture 0.
    static constexpr std::string_view START_ANGRY_GESTURE = "angryGesture";
    /// Gesture 1.
    static constexpr std::string_view START_ACKNOWLEDGING = "acknowledging";
    /// Gesture 2.
    static constexpr std::string_view START_SHAKING_HEAD_NO = "shakingHeadNo";
    /// Gesture 3.
    static constexpr std::string_view START_RELIEVED_SIGH = "relievedSigh";
    /// Gesture 4.
    static constexpr std::string_view START_SARCASTIC_HEAD_NOD = "sarcasticHeadNod";
    /// Gesture 5.
    static constexpr std::string_view START_ANNOYED_HEAD_SHAKE = "annoyedHeadShake";
    /// Gesture 6.
    static constexpr std::string_view START_BEING_COCKY = "beingCocky";
    /// Gesture 7.
    static constexpr std::string_view START_DISMISSING_GESTURE = "dismissingGesture";
    /// Gesture 8.
    static constexpr std::string_view START_HAPPY_HAND_GESTURE = "happyHandGesture";
    /// Gesture 9.
    static constexpr std::string_view START_WEIGHT_SHIFT = "weightShift";
    /// Gesture 10.
    static constexpr std::string_view START_LENGTHY_HEAD_NOD = "lengthyHeadNod";
    /// Gesture 11.
    static constexpr std::string_view START_HARD_HEAD_NOD = "hardHeadNod";
    /// Gesture 12.
    static constexpr std::string_view START_THOUGHTFUL_HEAD_SHAKE = "thoughtfulHeadShake";
    /// Gesture 13.
    static constexpr std::string_view START_HEAD_NOD_YES = "headNodYes";
    /// The fourteen idle gestures in their fixed order (index 0 to 13).
    static constexpr std::array<std::string_view, 14> IDLE_GESTURES = {
        START_ANGRY_GESTURE,         START_ACKNOWLEDGING,      START_SHAKING_HEAD_NO,
        START_RELIEVED_SIGH,         START_SARCASTIC_HEAD_NOD, START_ANNOYED_HEAD_SHAKE,
        START_BEING_COCKY,           START_DISMISSING_GESTURE, START_HAPPY_HAND_GESTURE,
        START_WEIGHT_SHIFT,          START_LENGTHY_HEAD_NOD,   START_HARD_HEAD_NOD,
        START_THOUGHTFUL_HEAD_SHAKE, START_HEAD_NOD_YES};

    // Obstacle types a hazard reports to the run controller.

    /// The witch's arrow: an ordinary hit.
    static constexpr std::string_view ARROW_OBSTACLE = "arrow";
    /// A track obstacle: an ordinary hit.
    static constexpr std::string_view ROCK_OBSTACLE = "rock";
    /// Reported by nothing; not a recognised hit.
    static constexpr std::string_view TREE_OBSTACLE = "tree";
    /// The evil pot and the witch herself: immediate death.
    static constexpr std::string_view EVIL_POT = "evil_pot";
    /// Lightning: an ordinary hit.
    static constexpr std::string_view LIGHTNING = "lightning";
    /// The monkey: an ordinary hit.
    static constexpr std::string_view MONKEY = "monkey";

    // Names the six runner objects bear once created from their templates.

    /// Runner 0.
    static constexpr std::string_view RUNNER_ZOZERI_MUSA = "Runner1Zozeri(Clone)";
    /// Runner 1.
    static constexpr std::string_view RUNNER_YOMI = "Runner2Yomi(Clone)";
    /// Runner 2.
    static constexpr std::string_view RUNNER_MAZI = "Runner3Mazi(Clone)";
    /// Runner 3.
    static constexpr std::string_view RUNNER_MADAM = "Runner4Madam(Clone)";
    /// Runner 4.
    static constexpr std::string_view RUNNER_JACK = "Runner5Jack(Clone)";
    /// Runner 5.
    static constexpr std::string_view RUNNER_SONIA = "Runner6Sonia(Clone)";

    // Analytics event names (spelled as the analytics service has always received them).

    /// A revive paid with a watched advert.
    static constexpr std::string_view WATCHED_AD_TO_SAVE_LIFE = "watched_ad_to_save_life";
    /// A revive paid with a cowrie.
    static constexpr std::string_view USED_COWRIE_TO_SAVE_LIFE = "used_cowry_to_save_life";
    /// A groundnut peel bought in the pause menu.
    static constexpr std::string_view PURCHASED_GROUNDNUTPEEL_PAUSE_MENU =
        "purchased_groundntpeel_pause_menu";
    /// A feather magnet bought in the pause menu.
    static constexpr std::string_view PURCHASED_FEATHER_PAUSE_MENU = "purchased_feather_pause_menu";
    /// Super sandals bought in the pause menu.
    static constexpr std::string_view PURCHASED_SUPER_SANDALS_PAUSE_MENU =
        "purchased_super_sandals_pause_menu";
    /// A broomstick bought in the pause menu.
    static constexpr std::string_view PURCHASED_BROOMSTICK_PAUSE_MENU =
        "purchased_broomstick_pause_menu";
    /// A run with runner 1.
    static constexpr std::string_view PLAYED_WITH_RUNNER_1 = "player_with_runner_1";
    /// A run with runner 2.
    static constexpr std::string_view PLAYED_WITH_RUNNER_2 = "player_with_runner_2";
    /// A run with runner 3.
    static constexpr std::string_view PLAYED_WITH_RUNNER_3 = "player_with_runner_3";
    /// A run with runner 4.
    static constexpr std::string_view PLAYED_WITH_RUNNER_4 = "player_with_runner_4";
    /// A run with runner 5.
    static constexpr std::string_view PLAYED_WITH_RUNNER_5 = "player_with_runner_5";
    /// A run with runner 6.
    static constexpr std::string_view PLAYED_WITH_RUNNER_6 = "player_with_runner_6";
    /// The game was shared.
    static constexpr std::string_view SHARED_GAME_LINK = "shared_game_link";
    /// A daily spinner was tapped.
    static constexpr std::string_view DAILY_SPINNER_TAP = "daily_spinner_tap";
    /// The app was launched.
    static constexpr std::string_view APP_LAUNCH = "app_launch";
    /// This week's leaderboard was opened.
    static constexpr std::string_view CHECK_LEADERBOARD_THIS_WEEK = "check_leaderboard_this_week";
    /// Last week's leaderboard was opened.
    static constexpr std::string_view CHECK_LEADERBOARD_LAST_WEEK = "check_leaderboard_last_week";
    /// The pack of 10 cowries was bought.
    static constexpr std::string_view COWRY_PURCHASE_500 = "cowry_purchase_500";
    /// The pack of 25 cowries was bought.
    static constexpr std::string_view COWRY_PURCHASE_1000 = "cowry_purchase_1000";
    /// The pack of 55 cowries was bought.
    static constexpr std::string_view COWRY_PURCHASE_2000 = "cowry_purchase_2000";
    /// The pack of 100 cowries was bought.
    static constexpr std::string_view COWRY_PURCHASE_3500 = "cowry_purchase_3500";
    /// The pack of 225 cowries was bought.
    static constexpr std::string_view COWRY_PURCHASE_7000 = "cowry_purchase_7000";
    /// The pack of 350 cowries was bought.
    static constexpr std::string_view COWRY_PURCHASE_15500 = "cowry_purchase_15500";
    /// The first ASA pack (7000 ASA) was bought.
    static constexpr std::string_view ASA_PURCHASE_COWRY_5 = "asa_purchase_cowry_5";
    /// The second ASA pack (35000 ASA) was bought.
    static constexpr std::string_view ASA_PURCHASE_COWRY_25 = "asa_purchase_cowry_25";
    /// The third ASA pack (80000 ASA) was bought.
    static constexpr std::string_view ASA_PURCHASE_COWRY_60 = "asa_purchase_cowry_60";
    /// The fourth ASA pack (150000 ASA) was bought.
    static constexpr std::string_view ASA_PURCHASE_COWRY_110 = "asa_purchase_cowry_110";
    /// The fifth ASA pack (600000 ASA) was bought.
    static constexpr std::string_view ASA_PURCHASE_COWRY_430 = "asa_purchase_cowry_430";
    /// The sixth ASA pack (1500000 ASA) was bought.
    static constexpr std::string_view ASA_PURCHASE_COWRY_1050 = "asa_purchase_cowry_1050";
    /// The super sandals were upgraded.
    static constexpr std::string_view UPGRADE_SUPER_SANDALS = "upgrade_super_sandals";
    /// The feather magnet was upgraded.
    static constexpr std::string_view UPGRADE_FEATHER = "upgrade_feather";
    /// The broomstick was upgraded.
    static constexpr std::string_view UPGRADE_BROOMSTICK = "upgrade_broomstick";
    /// The calabash was upgraded.
    static constexpr std::string_view UPGRADE_CALABASH = "upgrade_calabash";
    /// The groundnut peel was upgraded.
    static constexpr std::string_view UPGRADE_GROUNDNUTPEEL = "upgrade_groundnutpeel";
    /// A divine broomstick was bought.
    static constexpr std::string_view BUY_DIVINE_BROOMSTICK = "buy_divine_broomstick";
    /// A phoenix feather was bought.
    static constexpr std::string_view BUY_PHOENIX_FEATHER = "buy_phoenix_feather";
    /// A coconut was bought.
    static constexpr std::string_view BUY_COCONUT = "buy_coconut";
    /// The OSUSU 1.0 bundle was bought.
    static constexpr std::string_view BUY_OSUSU_10 = "buy_osusu_1.0";
    /// The OSUSU Mega bundle was bought.
    static constexpr std::string_view BUY_OSUSU_MEGA = "buy_osusu_mega";
    /// The OSUSU Pro Max bundle was bought.
    static constexpr std::string_view BUY_OSUSU_PROMAX = "buy_osusu_promax";
    /// The OSUSU Pro bundle was bought.
    static constexpr std::string_view BUY_OSUSU_PRO = "buy_osusu_pro";
};
