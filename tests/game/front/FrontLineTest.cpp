// The front line: registration, the progress bar, the "perfect" window and the win.

#include <gtest/gtest.h>

#include "Battle.h"

// Four targets make each destruction worth a quarter. Each one falls through its own class's call,
// in the same order as the expected texts.
TEST(FrontLineTest, EachDestructionSlidesTheBarAndTheLastWins) {
    test::Battle b({500, 20, 500});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 100, 0);
    BuidlingController* building = b.AddBuilding({10, 0, 0});
    TargetController* tank = b.AddUnit({20, 0, 0}, TargetType::Tank);
    TargetController* rifle = b.AddUnit({30, 0, 0}, TargetType::SoliderAk47, UnitType::Infantry);
    b.Frame();
    // The quarter steps below hold only if the front line has counted exactly four targets by the
    // end of the first frame.
    ASSERT_EQ(b.front->allCount, 4);
    // Bunkers first, then buildings, then units.
    EXPECT_EQ(b.front->targets[0].Get(), &bunker->transform());
    EXPECT_EQ(b.front->targets[1].Get(), &building->transform());
    EXPECT_EQ(b.front->targets[2].Get(), &tank->transform());

    const char* texts[] = {"25%", "50%", "75%", "100%"};
    std::function<void()> kills[] = {[&] { bunker->DestroyBunker(false); }, [&] { building->Die(false); },
                                     [&] { tank->Die(true); }, [&] { rifle->Die(true); }};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        kills[i]();
        // By 0.55 s the slide has ended but the win is still pending; 1.55 s after the last fall
        // it must have come. The same wait keeps the slides from interrupting one another. For i =
        // 2 the slider stands at 0.25 x 3 = 0.75 and the text reads 75%.
        b.Seconds(0.55);
        EXPECT_FLOAT_EQ(b.bar->_slider->value(), 0.25f * (i + 1));
        EXPECT_EQ(b.bar->percentageText->text, texts[i]);
        EXPECT_FALSE(b.game->hasWon); // the last one wins a second after it falls
        b.Seconds(1.0);
    }
    EXPECT_TRUE(b.game->hasWon);
}

// The first two fall 0.3 s apart and show the text once. The third falls 0.2 s later, still within
// a second of both, yet shows nothing: a pair uses up its window. The building is left standing so
// that the battle is not won meanwhile.
TEST(FrontLineTest, TwoDestructionsWithinASecondArePerfect) {
    test::Battle b({500, 20, 500});
    TargetController* units[3];
    for (int i = 0; i < 3; ++i) units[i] = b.AddUnit({10.0f * i, 0, 0}, TargetType::Tank);
    b.AddBuilding({50, 0, 0});
    b.Frame();
    int shown = 0;
    struct Counter : engine::Component {
        int* n = nullptr;
        void OnEnable() override { ++*n; }
    };
    // OnEnable writes through n, so it must not run before this assignment; the text's object has
    // to be inactive until the first pair.
    b.popups->PerfectText->AddComponent<Counter>()->n = &shown;
    units[0]->Die(true);
    b.Seconds(0.3);
    units[1]->Die(true);
    EXPECT_EQ(shown, 1);
    b.Seconds(0.2);
    units[2]->Die(true); // opens a new window
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(b.front->checkTexts);
}

// Units fall at 0, 0.2 and 0.4 s, each before the previous slide has ended. The text stays empty
// until the last slide runs out, then gives the total for three of four.
TEST(FrontLineTest, OnlyTheLastUninterruptedSlideWritesThePercentage) {
    test::Battle b({500, 20, 500});
    TargetController* units[4];
    for (int i = 0; i < 4; ++i) units[i] = b.AddUnit({10.0f * i, 0, 0}, TargetType::Tank);
    b.Frame();
    b.bar->percentageText->text = "";
    for (int i = 0; i < 3; ++i) {
        units[i]->Die(true);
        b.Seconds(0.2);
        EXPECT_EQ(b.bar->percentageText->text, "");
    }
    b.Seconds(0.4);
    EXPECT_EQ(b.bar->percentageText->text, "75%");
}

// The smaller of the asked range and 1000 decides: 1500 is refused although 2000 was asked, 999 is
// found, and 999 is refused again when only 998 is asked.
TEST(FrontLineTest, NearestTargetIsNeverFurtherThanAThousand) {
    test::Battle b({5000, 20, 5000});
    b.AddBuilding({1500, 0, 0});
    b.Frame();
    engine::GameObject* from = b.world.CreateObject("From");
    EXPECT_EQ(b.front->GetSomethingToAttack(&from->transform(), 2000), nullptr);
    BuidlingController* near = b.AddBuilding({999, 0, 0});
    // Added to the list by hand, because no frame runs between placing this building and the
    // query.
    b.front->targets.emplace_back(&near->transform());
    EXPECT_EQ(b.front->GetSomethingToAttack(&from->transform(), 2000), &near->transform());
    EXPECT_EQ(b.front->GetSomethingToAttack(&from->transform(), 998), nullptr);
}
