// The factory scene: products travel their pipe to the counter and a car pays for them once; the view
// snaps to its stops at 60 and 30 frames a second; a button acts only for a touch that begins and ends on
// it; the shop's purchases build and upgrade machines; leaving sells what is under way.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "module/data/GameState.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/MissionData.h"
#include "module/net/FyberHelper.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/JNI.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/factory/KioskVehicle.h"
#include "module/scenes/factory/LevelUpMissions.h"
#include "module/scenes/factory/PopupMachine.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/ui/KioskScrollBar.h"
#include "module/ui/MachineBuildButton.h"
#include "tests/support/SavedSections.h"

namespace {

using FactoryScene = FactoryTest;

/// The pipe pieces laid so far: every picture under the pipe layer but the products travelling in it.
int pipePieces(const KioskScene& scene)
{
    // Adding up sprites at any depth gives one number that a test can compare before and after
    // pipes are laid. Nodes that are not sprites add nothing themselves, but their children are
    // still visited.
    int count = 0;
    // The walk calls itself for the children, so it needs a named std::function captured by
    // reference; a plain auto lambda could not refer to itself here.
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
        for (const engine::Node* child : node->getChildren()) {
            // The product layer hangs inside the pipe layer. Skipping it with its whole subtree
            // keeps the count steady while products come and go, so a difference means that pipes
            // were laid.
            if (child == scene.pipeProductLayer.get())
                continue;
            if (dynamic_cast<const engine::Sprite*>(child))
                ++count;
            walk(child);
        }
    };
    walk(scene.pipeLayer.get());
    return count;
}

// Pins the numbering that ties machine ids to rows, columns and button ids. The static functions
// are also asked about ids that have no machine, where they must still give a usable answer.
TEST_F(FactoryScene, TheGridTheButtonIdsAndTheRowsFollowTheMachineIds)
{
    ASSERT_TRUE(enter());
    EXPECT_EQ(factory->machines.size(), 51u);
    EXPECT_FALSE(machine(51)) << "machine 51 has no place";
    EXPECT_EQ(machine(16)->rowIndex, 6);
    EXPECT_EQ(machine(16)->column, 1);
    EXPECT_EQ(machine(17)->column, 0);
    EXPECT_EQ(machine(52)->rowIndex, 17);
    // Up to machine 50 the samples follow build = id + 22 and upgrade = id + 73: machine 26 gives
    // 48 and 99. Machine 52 is shifted down by one, to 73 and 124, because 51 takes no place in
    // the sequence. Ids without a machine, 51 and 99, fall back to row 17 and to the buttons of
    // machine 1, 23 and 74.
    const struct {
        int id, row, build, upgrade;
    } ids[] = {{1, 1, 23, 74}, {2, 1, 24, 75}, {26, 9, 48, 99}, {46, 16, 68, 119}, {49, 17, 71, 122}, {51, 17, 23, 74}, {52, 17, 73, 124}, {99, 17, 23, 74}};
    for (const auto& row : ids) {
        const auto id = static_cast<MachineIds>(row.id);
        EXPECT_EQ(KioskScene::rowNumberWithMachineId(id), row.row) << row.id;
        EXPECT_EQ(KioskScene::machineBuildButtonIdWithMachineId(id), row.build) << row.id;
        EXPECT_EQ(KioskScene::machineUpgradeButtonIdWithMachineId(id), row.upgrade) << row.id;
    }
    // Rows lie 596 points apart: row 1 stands at -540, so row 17 stands at -540 - 16 * 596 =
    // -10076. The snap positions of the view use the same spacing, so a change here has to be
    // matched there.
    EXPECT_FLOAT_EQ(machine(1)->getPositionY(), -540.0f);
    EXPECT_FLOAT_EQ(machine(52)->getPositionY(), -10076.0f);
    EXPECT_EQ(factory->cars.size(), static_cast<std::size_t>(KioskScene::kQueuedCars));
}

// Checks the shape of the point lists that products travel along. Rows near the counter need five
// points, a lower row nine, as it goes through the main pipe first; an id without a machine gives
// an empty path.
TEST_F(FactoryScene, ProductPathsRunUpTheMainPipeAndLeftToTheExit)
{
    ASSERT_TRUE(enter());
    const auto first = factory->movePointArrayWithMachineId(static_cast<MachineIds>(1));
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first.back(), engine::Vec2(50.0f, -15.0f));
    EXPECT_GT(first[2].x, first[1].x) << "machines 1 and 2 run right to the exit";
    const auto third = factory->movePointArrayWithMachineId(static_cast<MachineIds>(3));
    ASSERT_EQ(third.size(), 5u);
    EXPECT_LT(third[2].x, third[1].x) << "machine 3 runs left";
    const auto lower = factory->movePointArrayWithMachineId(static_cast<MachineIds>(20));
    ASSERT_EQ(lower.size(), 9u);
    // Index 4 is the middle of the nine points. By then the product has left its own row and must
    // stand at the main pipe's x of 486.
    EXPECT_FLOAT_EQ(lower[4].x, 486.0f) << "up the main pipe";
    EXPECT_TRUE(factory->movePointArrayWithMachineId(static_cast<MachineIds>(51)).empty());

    // A row's shared pipes are laid once, with its first bought machine.
    const int before = pipePieces(*factory);
    // Machine 2 sits in row 1 beside machine 1, whose pipes are there already, so only the pieces
    // belonging to machine 2 itself may be added. If the shared part were laid again, the
    // difference would be more than four.
    factory->createPipesForMachine(static_cast<MachineIds>(2));
    EXPECT_EQ(pipePieces(*factory), before + 4) << "a hole, a pipe's back and front and a T-cross";
}

// Follows one product through its whole life: the release event, the pipe, the counter, the sale.
// The times are worked out from the path and the speed, so a change of the layout does not break
// the test.
TEST_F(FactoryScene, AProductReachesTheCounterAlongItsPipeAndACarPaysForItOnce)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    const auto path = factory->movePointArrayWithMachineId(first->machineId);
    // The sum of the distances between neighbouring points is the length of the way. Divided by
    // the product speed it gives the travel time that the waits below are built on.
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += path[i - 1].distance(path[i]);
    const int cash = data->currentCashAmount();
    // The event is raised by hand, so no batch has to run. Its name is the base name with the
    // machine id appended, and the machine itself goes along as the sender, which is why a
    // listener for another machine's id does not hear it.
    QVUtils::dispatchCustomEvent(ZombieMachine::kProductReadyEvent + std::to_string(first->machineId), first.get());
    ASSERT_EQ(factory->productsInPipes.size(), 1u);
    EXPECT_EQ(first->record->machineValueA, 1) << "the scene counts the release";
    // Stops 0.2 s before the computed arrival, when the product must still be in the pipe. The
    // next wait of 0.3 s ends 0.1 s after the arrival, so the two checks enclose the moment from
    // both sides and catch a wrong speed.
    seconds(length / KioskScene::kProductSpeed - 0.2);
    EXPECT_EQ(factory->productsInPipes.size(), 1u) << "400 points a second";
    seconds(0.3);
    ASSERT_EQ(factory->productsOnCounter.size(), 1u);
    EXPECT_TRUE(factory->carAtKiosk);
    seconds(1.2 + 0.5 + 0.1);
    EXPECT_TRUE(factory->productsOnCounter.empty());
    // The price is looked up through the machine's present product level, the same way from
    // machine to product to price as the record describes it, so the test holds no amount of its
    // own.
    const ProductIds product = MachineInfo::productIdWithMachineId(first->machineId, first->record->productLevel);
    EXPECT_EQ(data->currentCashAmount(), cash + ProductsInfo::infoWithProductId(product)->price);
    // Long enough for the car to drive off and for the queue to close up. Cash that rose again in
    // this time would mean that the same product had been sold twice.
    seconds(5.0);
    EXPECT_EQ(data->currentCashAmount(), cash + ProductsInfo::infoWithProductId(product)->price) << "paid once";
    EXPECT_FALSE(factory->carAtKiosk);
    EXPECT_EQ(factory->cars.size(), static_cast<std::size_t>(KioskScene::kQueuedCars)) << "the queue fills up again";
}

// Calls the sale directly with chosen counts on the counter, then leaves the scene with one
// product on the counter and one in a pipe to check the other way of selling.
TEST_F(FactoryScene, ACustomerTakesOneProductOrAllButTenAndTheSalesReachTheMissionsInOrder)
{
    ASSERT_TRUE(enter());
    // The number sold is the larger of 1 and the count less 10. With 10 on the counter one goes
    // and 9 stay; with 11 one goes and 10 stay; with 25 fifteen go and 10 stay.
    const struct {
        int onCounter, left;
    } cases[] = {{1, 0}, {10, 9}, {11, 10}, {12, 10}, {25, 10}};
    for (const auto& row : cases) {
        for (int i = 0; i < row.onCounter; ++i)
            factory->productsOnCounter.push_back(ProductOnCounter::createWithProductId(static_cast<ProductIds>(500)));
        // No car has driven up in the two frames since the scene opened, so the flag stands in for
        // one. It is set again for each row, since a sale may change it.
        factory->carAtKiosk = true;
        factory->sellCurrentProductsToCustomer(false);
        EXPECT_EQ(static_cast<int>(factory->productsOnCounter.size()), row.left) << row.onCounter;
        // What a customer leaves behind would otherwise be added to the next row's count: the 9
        // left from the second case would turn the 11 of the third into 20.
        factory->productsOnCounter.clear();
    }
    // The leaving sells the whole counter and the pipes at full price, without a coin bubble.
    factory->productsOnCounter.push_back(ProductOnCounter::createWithProductId(static_cast<ProductIds>(500)));
    // A travelling product lives in two places, as a child of the product layer and as an entry in
    // productsInPipes. Both are filled here, so that leaving has to deal with it as with one
    // released by a machine.
    auto travelling = ProductInTube::createWithProductId(static_cast<ProductIds>(500));
    factory->pipeProductLayer->addChild(travelling.get());
    factory->productsInPipes.push_back(travelling);
    const int cash = data->currentCashAmount();
    const std::size_t bubbles = factory->coinsLayer->getChildrenCount();
    factory->leftFromScene();
    // Two products were under way, one on the counter and one in the pipe, both of kind 500, hence
    // twice its price. No frame runs in between, so the money must be there as soon as the call
    // returns.
    EXPECT_EQ(data->currentCashAmount(), cash + 2 * ProductsInfo::infoWithProductId(static_cast<ProductIds>(500))->price);
    EXPECT_TRUE(factory->productsInPipes.empty());
    EXPECT_TRUE(factory->productsOnCounter.empty());
    EXPECT_EQ(factory->coinsLayer->getChildrenCount(), bubbles);
    EXPECT_TRUE(factory->hasLeftScene);
}

// Guards the skipping of rows outside the window from both sides: a piece that can be seen must
// not be skipped, and enough must be skipped for it to be worth doing. The check runs over the
// real node tree at many scroll positions.
TEST_F(FactoryScene, RowsOutOfViewAreSkippedButEveryPieceInViewIsDrawn)
{
    // Done before the scene is built, because it reads the records while it sets itself up. With
    // every machine bought the world carries its full set of pipes and labels, the hardest case
    // for the skipping.
    for (const auto& record : data->machineDataArray())
        record->bought = true;
    ASSERT_TRUE(enter());
    const engine::Size window = HardwareDetection::realWinSize();
    const engine::Rect screen{engine::Vec2{}, engine::Size{window.width, window.height}};
    // Each piece of the underground, the pipes and the machines' labels, with the holder that may skip it.
    struct Piece {
        const engine::Node* node;
        // The node whose visibility switches the piece off together with its neighbours: the
        // layer's direct child above the piece, or the label holder for a label.
        const engine::Node* holder;
    };
    std::vector<Piece> pieces;
    // A null holder marks the top of a layer: each direct child then becomes the holder of itself
    // and of everything below it. A holder given by the caller is passed down unchanged, as for
    // the labels.
    std::function<void(const engine::Node*, const engine::Node*)> collect = [&](const engine::Node* node, const engine::Node* holder) {
        for (const engine::Node* child : node->getChildren()) {
            if (child == factory->pipeProductLayer.get())
                continue;
            const engine::Node* by = holder ? holder : child;
            // Sprites without a width cover nothing on the screen, so they cannot show whether a
            // holder was wrongly hidden.
            if (dynamic_cast<const engine::Sprite*>(child) && child->getContentSize().width > 0.0f)
                pieces.push_back({child, by});
            collect(child, by);
        }
    };
    collect(factory->undergroundLayer.get(), nullptr);
    collect(factory->pipeLayer.get(), nullptr);
    for (const auto& each : factory->machines)
        if (each->labelHolder)
            collect(each->labelHolder.get(), each->labelHolder.get());
    // Without a lower bound the loops below would pass on an empty list, for example after the
    // layers were rearranged and the collecting found nothing.
    ASSERT_GT(pieces.size(), 500u);
    // Shown for its own sake: every node from the piece up to its holder is visible.
    const auto shownByItself = [](const Piece& piece) {
        // The walk ends before the holder, whose visibility is the very thing under test. A piece
        // hidden by itself or by a node in between is hidden for some other reason and is left
        // out. Where the piece is its own holder the loop does not run and the piece counts as
        // shown.
        for (const engine::Node* node = piece.node; node && node != piece.holder; node = node->getParent())
            if (!node->isVisible())
                return false;
        return true;
    };
    // Every stop and the ways between them, where rows come into view.
    for (int step = 0; step <= 4 * KioskScene::kRowCount; ++step) {
        const float r = step / 4.0f;
        SCOPED_TRACE(testing::Message() << "row " << r);
        const int below = static_cast<int>(r);
        // Interpolates between two neighbouring stops. Step 5 gives r = 1.25 and below = 1, so the
        // view stands a quarter of the way from row 1 to row 2: 1544 + 0.25 * 596 = 1693. At the
        // last row there is no stop after it to ask for, so its own position is taken.
        const float y = below >= KioskScene::kRowCount ? factory->snapPosition(below)
                                                        : factory->snapPosition(below) + (r - below) * (factory->snapPosition(below + 1) - factory->snapPosition(below));
        // The position is set directly instead of by a tween, and the frame after it lets the
        // scene decide anew which holders are visible.
        factory->scrollNode->setPositionY(y);
        frames(1);
        int inView = 0, skipped = 0;
        for (const Piece& piece : pieces) {
            if (!shownByItself(piece))
                continue;
            // The node's full transform takes in the position and scale of all its parents, so the
            // box is in the same coordinates as the window and can be compared with it directly.
            const engine::Rect box = piece.node->getNodeToWorldTransform().apply(engine::Rect{engine::Vec2{}, piece.node->getContentSize()});
            if (box.intersectsRect(screen)) {
                ++inView;
                EXPECT_TRUE(piece.holder->isVisible()) << "a piece in view at (" << box.origin.x << ", " << box.origin.y << ") is skipped";
            } else if (!piece.holder->isVisible()) {
                // Only pieces outside the window whose holder is hidden are counted. One that is
                // outside but has a visible holder is no error, since another piece of that holder
                // may be in view.
                ++skipped;
            }
        }
        EXPECT_GT(inView, 0);
        EXPECT_GT(skipped, inView) << "most of the world lies out of view and is not visited";
    }
}

// The pending flag is static and outlives a scene, so its value has to be followed over several
// visits. Each case opens the factory twice: once with the tutorial due, once with the tutorials
// done.
TEST_F(FactoryScene, TheBindingReminderStopsForTheRunOnceATutorialStartClearsIt)
{
    // A shared pointer built from null with a deleter still runs the deleter at the end of its
    // scope, so this puts the static flag back even when an ASSERT leaves the test early. Without
    // it the last value would carry over into later tests.
    const std::shared_ptr<void> reset(nullptr, [](void*) { KioskScene::startReminderPending = true; });
    const struct {
        const char* what;
        std::function<void()> arrange;
        bool stays;
    } cases[] = {
        {"no tutorial starts", [] {}, true},
        {"the machine upgrade intro is due", [this] { data->completedTutorials()->erase('I'); }, false},
        {"the mysterious zombie's tutorial is due",
         [this] {
             // Two things make this tutorial due: its id missing from the completed ones, and a
             // zombie of a mysterious kind, here 31, in the storage.
             data->completedTutorials()->erase('l');
             data->addZombieToStorageWithZombieID(31, 1, 1, 1);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KioskScene::startReminderPending = true;
        // The arrangement has to come before the scene is entered, since tutorials are started
        // while it opens.
        c.arrange();
        ASSERT_TRUE(enter());
        EXPECT_EQ(KioskScene::startReminderPending, c.stays);
        factory.reset();
        // Both tutorials are marked done, whichever the case removed, so nothing starts on the
        // second visit. The flag is deliberately not set again: its value must be the one that the
        // first visit left.
        for (char id : std::string("Il"))
            data->updateTutorialAsCompleted(static_cast<uint8_t>(id));
        ASSERT_TRUE(enter());
        EXPECT_EQ(KioskScene::startReminderPending, c.stays) << "a later visit without a tutorial does not bring it back";
        factory.reset();
    }
    // The level alone clears the flag here; the tutorials are all still marked as done from the
    // loop above.
    data->setPlayerLevel(3);
    KioskScene::startReminderPending = true;
    ASSERT_TRUE(enter());
    EXPECT_FALSE(KioskScene::startReminderPending) << "never at level 3 or below";
}

TEST_F(FactoryScene, TheBindingReminderAsksTheAdServicesNetworkCheck)
{
    // The host here answers every question no, its network check included; the reminder goes by the ad
    // service's check, which always finds a network.
    const std::shared_ptr<void> reset(nullptr, [](void*) {
        KioskScene::startReminderPending = true;
        QVStorageCloud::sharedUtil()->userInfo.userCloudStatus = 0;
    });
    // A precondition, not the subject: if the host's own check said yes, the popup below would not
    // show which of the two checks had been asked.
    ASSERT_FALSE(JNI::checHasNetwork());
    // The status decides the outcome: 1 brings the popup up, 2 does not. It belongs to a shared
    // object, hence the scope guard above that sets it back to 0.
    QVStorageCloud::sharedUtil()->userInfo.userCloudStatus = 1;
    KioskScene::startReminderPending = true;
    ASSERT_TRUE(enter());
    EXPECT_TRUE(factory->profileBindPopup) << "an unbound account with a session is reminded";
    factory.reset();
    QVStorageCloud::sharedUtil()->userInfo.userCloudStatus = 2;
    ASSERT_TRUE(enter());
    EXPECT_FALSE(factory->profileBindPopup) << "a bound account is not";
}

TEST_F(FactoryScene, TheRowIndicatorCentresItsDotsOnTheWindow)
{
    // Few rows built leave the dots a short column: it stands in the middle, not at the top of the room left.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->scrollBar);
    const float H = HardwareDetection::realWinSize().height;
    const float travel = factory->scrollBar->currentHeight();
    ASSERT_GT(travel, 0.0f);
    const float droid = factory->uiButtons.at(KioskScene::kDroidButton)->lookRect.size.height;
    const float lucky = factory->uiButtons.at(KioskScene::kLuckyButton)->lookRect.size.height;
    // The bar's position is its top end, with the handle running downwards from it, so centring
    // puts it half its travel above the middle. Half the height difference of the two buttons is
    // then added, and each part is rounded by itself. For example a window of 640, a travel of 100
    // and buttons of 90 and 70 high give 370 + 10 = 380.
    EXPECT_FLOAT_EQ(factory->scrollBar->getPositionY(), std::round(H / 2 + travel / 2) + std::round((droid - lucky) / 2));
    EXPECT_FLOAT_EQ(factory->scrollBarPosition.y, factory->scrollBar->getPositionY());
}

// Covers the conversion from the world's height to a row number with fractions, then the tween
// that uses the stops, then the limits on the row that may be asked for.
TEST_F(FactoryScene, TheSnapRatioCountsRowsFromTheCounter)
{
    ASSERT_TRUE(enter());
    ASSERT_EQ(factory->snapPositions.size(), 18u) << "the counter and seventeen rows";
    // The counter's stop is at 920 and row 1 at 1544, a gap of 624, so 1232 is half way and gives
    // 0.5. The later gaps are 596: 1842 is 298 past row 1 and gives 1.5. Heights before the first
    // stop or after the last are held at 0 and 17.
    const struct {
        float y, ratio;
    } cases[] = {{0.0f, 0.0f}, {920.0f, 0.0f}, {1232.0f, 0.5f}, {1544.0f, 1.0f}, {1842.0f, 1.5f}, {11080.0f, 17.0f}, {20000.0f, 17.0f}};
    for (const auto& row : cases)
        EXPECT_FLOAT_EQ(factory->snapRatioWithPosY(row.y), row.ratio) << row.y;

    // Placed 100 points short of row 1 so that the tween has a known distance. After 0.2 s it must
    // still be on its way, after 0.3 s it must have arrived.
    factory->scrollNode->setPositionY(1444.0f);
    factory->tweenBgToOffset(1, false);
    seconds(0.2);
    EXPECT_LT(factory->scrollNode->getPositionY(), 1544.0f);
    seconds(0.1);
    EXPECT_FLOAT_EQ(factory->scrollNode->getPositionY(), 1544.0f) << "100 points take 0.25 s";
    // A row outside the range is brought to the nearest end, 40 to 17 and -3 to 0. The index
    // changes at the call itself, before any frame has moved the view.
    factory->tweenBgToOffset(40, false);
    EXPECT_EQ(factory->snapIndex, 17u);
    factory->tweenBgToOffset(-3, false);
    EXPECT_EQ(factory->snapIndex, 0u);
}

// Opens the factory once with nothing pending and once with a kind pending, and checks that the
// pending value is used up while the level value beside it in the record stays as it was.
TEST_F(FactoryScene, APendingMysteriousZombieScrollsToItsMachineOnceWhenTheFactoryOpens)
{
    const auto& kiosk = data->getKioskInfo();
    const int32_t kept = kiosk->kioskLevelValue;
    // Nothing pending: the view stays at the counter and the record's saved values are left alone.
    ASSERT_TRUE(enter());
    seconds(1.5);
    EXPECT_FALSE(factory->highlightedMachine);
    EXPECT_FLOAT_EQ(factory->scrollNode->getPositionY(), factory->snapPositions[0]);
    EXPECT_EQ(kiosk->kioskLevelValue, kept);

    // A swamp mysterious zombie: machine 1 takes it and still lacks zombies.
    kiosk->pendingMysteriousKind = 31;
    ASSERT_TRUE(enter());
    // With the two frames of entering, this is still short of the 0.75 s delay. Only after the
    // next second has the scroll started and had time to reach its stop.
    seconds(0.5);
    EXPECT_EQ(kiosk->pendingMysteriousKind, 31) << "the scroll waits 0.75 s";
    seconds(1.0);
    EXPECT_EQ(factory->highlightedMachine, machine(1));
    EXPECT_FLOAT_EQ(factory->scrollNode->getPositionY(), factory->snapPositions[KioskScene::rowNumberWithMachineId(MachineIdFirst)]);
    EXPECT_EQ(kiosk->pendingMysteriousKind, 0) << "handled once";
    EXPECT_EQ(kiosk->kioskLevelValue, kept);
}

// Each area's mysterious zombie has its own first machine (passing over one that holds all its zombies); the
// scroll waits for the mysterious-machine tutorial to be done, trying again every half second.
TEST_F(FactoryScene, EachMysteriousKindScrollsToTheFirstMachineOfItsKindOnceItsTutorialIsDone)
{
    const auto& kiosk = data->getKioskInfo();
    // Pairs each mysterious kind with the machine expected to be highlighted. The row to scroll to
    // is derived from the machine id below, so the table needs no positions.
    const struct {
        int32_t kind;
        int machineId;
    } rows[] = {{31, 1}, {32, 8}, {33, 15}, {34, 22}, {35, 32}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // Set before entering, as the opening scene is what picks it up. The value is back at 0
        // after the scroll, so each round starts with its own kind alone.
        kiosk->pendingMysteriousKind = row.kind;
        ASSERT_TRUE(enter());
        seconds(1.5);
        ASSERT_TRUE(machine(row.machineId));
        EXPECT_EQ(factory->highlightedMachine, machine(row.machineId));
        const int stop = KioskScene::rowNumberWithMachineId(static_cast<MachineIds>(row.machineId));
        EXPECT_FLOAT_EQ(factory->scrollNode->getPositionY(), factory->snapPositions[static_cast<std::size_t>(stop)]);
        EXPECT_EQ(kiosk->pendingMysteriousKind, 0);
    }

    // The first swamp machine already holds every zombie it needs: the next one of the kind is chosen.
    kiosk->pendingMysteriousKind = 31;
    ASSERT_TRUE(enter());
    // Entering has run just two frames, so machine 1 is filled well before the delay ends and the
    // choice is made. The two asserts then confirm the situation wanted: machine 1 has all it
    // needs, machine 2 does not.
    fill(*machine(1));
    ASSERT_TRUE(machine(1)->hasAllNeededZombies(data->getStoredZombies()));
    ASSERT_FALSE(machine(2)->hasAllNeededZombies(data->getStoredZombies()));
    seconds(1.5);
    EXPECT_EQ(factory->highlightedMachine, machine(2));
    EXPECT_EQ(kiosk->pendingMysteriousKind, 0);

    // Its tutorial not done: the kind stays pending and nothing is highlighted until it is.
    data->completedTutorials()->erase('l');
    kiosk->pendingMysteriousKind = 32;
    ASSERT_TRUE(enter());
    // Covers the first delay and several of the half-second retries, so an attempt that ignored
    // the missing tutorial would have shown itself by now.
    seconds(3.0);
    EXPECT_FALSE(factory->highlightedMachine);
    EXPECT_EQ(kiosk->pendingMysteriousKind, 32);
    data->updateTutorialAsCompleted('l');
    // Slightly more than one retry interval: whatever point of the half second the waiting has
    // reached, the next attempt falls within it and finds the tutorial done.
    seconds(0.6);
    EXPECT_EQ(factory->highlightedMachine, machine(8));
    EXPECT_EQ(kiosk->pendingMysteriousKind, 0);
}

// The fixture takes the frame rate as its parameter, so one test body runs at 60 and at 30 frames
// a second with the same finger movements for each frame.
class FactoryScroll : public FactoryTest, public ::testing::WithParamInterface<int> {};

TEST_P(FactoryScroll, ADragSnapsToTheNearestRowAndAFlickToTheNextOne)
{
    // Must precede entering: frames() and seconds() read the interval from the director, so the
    // clock and the scene run at the same rate from the first frame. TearDown sets it back to 60.
    director().setAnimationInterval(1.0 / GetParam());
    ASSERT_TRUE(enter());
    const engine::Vec2 start{400.0f, 300.0f};
    // A held finger ends a drag without a flick; a released one ends it moving.
    const auto drag = [&](float distance, int steps, bool hold) {
        input().touchBegan(3, start);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            input().touchMoved(3, start + engine::Vec2{0.0f, distance * i / steps});
            frames(1);
        }
        // Four more moves swing the finger by half a point, which keeps move events coming while
        // the speed falls to almost nothing. The lift is then judged by the position alone.
        for (int i = 0; hold && i < 4; ++i) {
            input().touchMoved(3, start + engine::Vec2{0.0f, distance + (i % 2 == 0 ? 0.5f : 0.0f)});
            frames(1);
        }
        input().touchEnded(3, start + engine::Vec2{0.0f, distance});
        seconds(0.7);
    };
    drag(10.0f, 2, true);
    EXPECT_FLOAT_EQ(factory->scrollNode->getPositionY(), factory->snapPositions[0]) << "a short drag moves nothing";
    // The finger goes 1292 points, taking the view from 920 to 2212. Row 2 lies at 2140, only 72
    // away, and row 3 at 2736, so the nearest stop is row 2.
    drag(2.0f * 596.0f + 100.0f, 60, true);
    EXPECT_FLOAT_EQ(factory->scrollNode->getPositionY(), factory->snapPositions[2]) << "a slow drag snaps to the nearest row";
    // Three steps of 50 points and a lift while moving. The view is then at 2290, still nearest to
    // row 2, so only the flick can explain an arrival at row 3.
    drag(150.0f, 3, false);
    EXPECT_FLOAT_EQ(factory->scrollNode->getPositionY(), factory->snapPositions[3]) << "a flick goes on to the next row";
    drag(-20000.0f, 40, true);
    EXPECT_FLOAT_EQ(factory->scrollNode->getPositionY(), factory->snapPositions[0]) << "past the counter it springs back";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FactoryScroll, ::testing::Values(60, 30));

// Checks the world's height after every single finger step, where the other drag tests look only
// at the stop reached in the end. It fixes the dead zone and the resistance beyond the first and
// the last row.
TEST_F(FactoryScene, TheWorldFollowsAFingerOnlyPastFifteenPointsAndStretchesAFifthPastItsEnds)
{
    ASSERT_TRUE(enter());
    const engine::Vec2 start{400.0f, 300.0f};
    const float first = factory->snapPositions.front();
    const float last = factory->snapPositions.back();
    ASSERT_FLOAT_EQ(factory->scrollNode->getPositionY(), first);
    // Each step moves the finger to its height above the start; the world's height is then checked.
    struct Step {
        float finger, world;
    };
    // Plays the steps one a frame and compares after each. The small tolerance takes up the
    // rounding that builds up as floats are added step by step.
    const auto drag = [&](const std::vector<Step>& steps) {
        input().touchBegan(3, start);
        frames(1);
        for (const auto& step : steps) {
            input().touchMoved(3, start + engine::Vec2{0.0f, step.finger});
            frames(1);
            EXPECT_NEAR(factory->scrollNode->getPositionY(), step.world, 1e-3f) << "finger at " << step.finger;
        }
        input().touchEnded(3, start + engine::Vec2{0.0f, steps.back().finger});
        seconds(0.7);
    };
    // Each height follows from the one before. From 14 to -20 the finger goes 34 down while the
    // world is already past the row, so a fifth counts: -1 - 6.8 = -7.8. Ten more give -9.8 and
    // half a point gives -9.9. Turning back counts in full: +0.5 gives -9.4, +20 gives 10.6 and
    // +15 gives 25.6.
    drag({
        {15.0f, first},          // not yet a drag
        {16.0f, first + 1.0f},   // past 15 the step counts, from the row itself
        {15.0f, first},          // in full down to the row
        {14.0f, first - 1.0f},   // and from the row itself
        {-20.0f, first - 7.8f},  // below the first row a fifth of it
        {-30.0f, first - 9.8f},  //
        {-30.5f, first - 9.9f},  //
        {-30.0f, first - 9.4f},  // back towards the row in full
        {-10.0f, first + 10.6f}, //
        {5.0f, first + 25.6f},   //
        {5.0f, first + 25.6f},   // held, so the lift is no flick
        {5.0f, first + 25.6f},   //
        {5.0f, first + 25.6f},   //
    });
    // The lift left the world 25.6 points past the row without any speed, so it has to settle on
    // the first row again.
    ASSERT_FLOAT_EQ(factory->scrollNode->getPositionY(), first);

    factory->tweenBgToOffset(static_cast<int>(factory->snapPositions.size()) - 1, false);
    seconds(1.5);
    ASSERT_FLOAT_EQ(factory->scrollNode->getPositionY(), last);
    // The same at the other end. The first step of 20 crosses the dead zone at once and counts
    // whole, since it starts on the row itself. The next 10 are past the end and count as 2,
    // giving 22. Back from 30.5 everything is full: 21.6, 11.6 and, 20 further down, -8.4.
    drag({{20.0f, last + 20.0f}, {30.0f, last + 22.0f}, {30.5f, last + 22.1f}, {30.0f, last + 21.6f}, {20.0f, last + 11.6f},
          {0.0f, last - 8.4f}});
}

// Finds the exact limit between a lift that settles on the nearest row and one that goes on. Only
// the last step differs within each pair, 15 against 16 points.
TEST_F(FactoryScene, ALiftMovingMoreThanFifteenPointsGoesOnToTheNextRowInItsDirection)
{
    ASSERT_TRUE(enter());
    const engine::Vec2 start{400.0f, 300.0f};
    // Held at `hold` (the first 15 points move nothing), the last step is the flick; 624 points to row 1.
    const struct {
        float hold, flick;
        std::size_t row;
    } cases[] = {
        {100.0f, 15.0f, 0}, {100.0f, 16.0f, 1},    // 100 or 101 points: nearest row 0, next one up 1
        {450.0f, -15.0f, 1}, {450.0f, -16.0f, 0},  // 420 or 419 points: nearest row 1, next one down 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "held at " << c.hold << ", flick " << c.flick);
        // Each case starts from the counter, since the one before may have ended at row 1; the
        // expected points are counted from there.
        factory->tweenBgToOffset(0, false);
        seconds(1.0);
        input().touchBegan(3, start);
        frames(1);
        const float step = c.hold > 0.0f ? 5.0f : -5.0f;
        // Steps of 5 points keep the approach even. The first three stay within the dead zone, so
        // a finger at 100 has moved the world by 85, and a last step of 15 makes the 100 points
        // named in the table.
        for (float y = step; std::abs(y) <= std::abs(c.hold); y += step) {
            input().touchMoved(3, start + engine::Vec2{0.0f, y});
            frames(1);
        }
        // Repeating the same position brings the movement to a stop, so the single step that
        // follows is all that the lift can be judged by.
        for (int i = 0; i < 4; ++i) {
            input().touchMoved(3, start + engine::Vec2{0.0f, c.hold});
            frames(1);
        }
        input().touchMoved(3, start + engine::Vec2{0.0f, c.hold + c.flick});
        frames(1);
        input().touchEnded(3, start + engine::Vec2{0.0f, c.hold + c.flick});
        seconds(1.0);
        EXPECT_FLOAT_EQ(factory->scrollNode->getPositionY(), factory->snapPositions[c.row]);
    }
}

// Separates three outcomes of a touch on a machine: a tap that opens its popup, a drag that takes
// over the world, and a touch that does nothing because a second finger was down.
TEST_F(FactoryScene, AMachineTouchStaysATapWithinTwentyPointsAndOnlyAOneFingerTapOpensIt)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = runningMachineInView();
    // Taken once, with the view resting on row 1. The point stays right for the later cases only
    // because each of them ends by scrolling back to that row.
    const engine::Vec2 at = first->convertToWorldSpace({0.0f, 40.0f});
    const struct {
        float moved;
        bool secondFinger, opened;
    } cases[] = {{20.0f, false, true}, {21.0f, false, false}, {0.0f, true, false}, {0.0f, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved " << c.moved << (c.secondFinger ? ", a second finger down" : ""));
        input().touchBegan(5, at);
        frames(1);
        if (c.secondFinger) {
            // The second finger lands away from the machine and stays until the first has been
            // lifted, so the tap ends with two fingers on the screen.
            input().touchBegan(8, {700.0f, 400.0f});
            frames(1);
        }
        input().touchMoved(5, at + engine::Vec2{c.moved, 0.0f});
        frames(1);
        // From the 21st point the machine lets go of the touch and the same finger becomes the
        // scrolling one. The two checks belong together: a touch held by both would scroll and
        // open the popup as well.
        EXPECT_EQ(factory->touchedMachines.empty(), c.moved > 20.0f);
        EXPECT_EQ(static_cast<bool>(factory->scrollTouch), c.moved > 20.0f) << "the moved finger drags the world";
        input().touchEnded(5, at + engine::Vec2{c.moved, 0.0f});
        frames(1);
        if (c.secondFinger) {
            input().touchEnded(8, {700.0f, 400.0f});
            frames(1);
        }
        EXPECT_EQ(static_cast<bool>(factory->machinePopup), c.opened);
        // An open popup takes the touches, so it has to be closed before the next case can reach
        // the machine.
        if (factory->machinePopup)
            closePopup(factory->machinePopup);
        factory->tweenBgToOffset(1, false);
        seconds(1.0);
    }
}

// Tests the link between bar and world in both directions. Normally the handle is placed from the
// world's height; while isDragging is set the same update call moves the world after the handle
// instead.
TEST_F(FactoryScene, TheScrollBarsHandleFollowsTheWorldRowByRowAndADraggedHandleLeadsTheWorld)
{
    data->setPlayerLevel(12);
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->scrollBar && factory->scrollBar->handleHolder);
    const auto& s = factory->snapPositions;
    const int rows = factory->scrollBarRowCount;
    ASSERT_GE(rows, 3) << "rows up to the last machine the level may build";
    const float height = factory->scrollBar->currentHeight();
    // The counter counts as a row, so a bar of 5 rows has 4 equal steps between its ends.
    const float steps = static_cast<float>(rows - 1);
    const float top = s[static_cast<std::size_t>(rows - 1)];
    // The handle goes the bar's height over the rows it counts, a row an equal share.
    const struct {
        float y, ratio;
    } cases[] = {
        {s[0] - 50.0f, 0.0f},        {s[0], 0.0f}, {(s[0] + s[1]) / 2.0f, 0.5f / steps}, {s[1], 1.0f / steps},
        {s[1] + (s[2] - s[1]) / 4.0f, 1.25f / steps}, {top, 1.0f}, {top + 50.0f, 1.0f},
    };
    for (const auto& c : cases) {
        factory->scrollNode->setPositionY(c.y);
        factory->updateScrollBarHandle();
        EXPECT_FLOAT_EQ(factory->scrollBar->handleHolder->getPositionY(), std::round(-height * c.ratio)) << "world at " << c.y;
    }

    // Held at the bar's bottom, the handle draws the world four tenths of the way to the last row it counts.
    for (const int counted : {rows, 2}) {
        SCOPED_TRACE(testing::Message() << counted << " rows");
        factory->scrollBarRowCount = counted;
        factory->scrollBar->updateHandlePositionWithRatio(1.0f);
        factory->scrollBar->isDragging = true;
        factory->scrollNode->setPositionY(s[0]);
        factory->updateScrollBarHandle();
        const float last = s[static_cast<std::size_t>(counted - 1)];
        // One update covers 0.4 of the distance, so the world trails the handle smoothly over
        // several frames. With two rows counted it goes from 920 towards 1544 and stands at 920 +
        // 624 * 0.4 = 1169.6.
        EXPECT_NEAR(factory->scrollNode->getPositionY(), s[0] + (last - s[0]) * 0.4f, 0.01f);
        factory->scrollBar->isDragging = false;
    }
}

// Searches the machine table for a level at which the bar must grow by a row, so the test keeps
// working when machines or their build levels are changed.
TEST_F(FactoryScene, TheScrollBarCountsTheRowsUpToTheLastMachineTheLevelMayBuild)
{
    // The machine of the highest row past the first: its build level adds its row, a level below does not.
    int machineId = 0;
    int row = 1;
    for (int id = 2; id <= 50; ++id) {
        const auto design = MachineInfo::infoWithMachineId(static_cast<MachineIds>(id));
        const int r = KioskScene::rowNumberWithMachineId(static_cast<MachineIds>(id));
        // The strict comparison keeps the first machine found in the highest row; later ones in
        // the same row do not replace it. Ids without a design are passed over.
        if (design && r > row) {
            row = r;
            machineId = id;
        }
    }
    ASSERT_GT(machineId, 0);
    const int level = MachineInfo::infoWithMachineId(static_cast<MachineIds>(machineId))->levelWhenCanBuild;
    ASSERT_GT(level, 1);
    for (const auto& [at, counted] : {std::pair{level - 1, false}, std::pair{level, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << at << ", machine " << machineId << " in row " << row);
        data->setPlayerLevel(at);
        ASSERT_TRUE(enter());
        // The bar's count includes the counter, so a machine in row r makes it r + 1. At one level
        // lower the count must be different, and the next check rules out that it is larger.
        EXPECT_EQ(factory->scrollBarRowCount == row + 1, counted);
        EXPECT_LE(factory->scrollBarRowCount, row + 1);
        factory.reset();
        frames(2);
    }
}

// Confirms the squeezer dialog directly with a ready selection. The tutorial needs both
// conditions, level 10 and machine 4, and the other two cases miss one each.
TEST_F(FactoryScene, ZombiesSqueezedInMachineFourAtLevelTenStartItsTutorialOnly)
{
    const struct {
        int level, machineId;
        bool starts;
    } cases[] = {{10, 4, true}, {11, 4, false}, {10, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", machine " << c.machineId);
        data->setPlayerLevel(c.level);
        // The tutorial must be open again and no other may be running, since earlier rounds and
        // the fixture have left it marked as done.
        data->completedTutorials()->erase('1');
        TutorialLayer::setCurrentTutorial(0);
        // Both machines are bought for every case, so the machine chosen is the only thing that
        // differs between the cases at level 10.
        for (const int id : {3, 4})
            data->machineDataWithIdString(data->machineIdStringWithIdNumber(static_cast<MachineIds>(id)))->bought = true;
        ASSERT_TRUE(enter());
        const auto target = machine(c.machineId);
        ASSERT_TRUE(target && target->isBought());
        const auto& info = target->getMachineInfo();
        data->replaceStoredZombiesWithArray({});
        auto list = ZombieListDialog::createWithListViewType(ZOMBIE_LIST_SQUEEZER, factory->tutorialLayer, target);
        ASSERT_TRUE(list);
        // Adding to the storage gives back the new zombies, and these become the selection. The
        // confirmation so works on zombies that really are stored, of a kind that the machine
        // accepts.
        list->selectedZombies = data->addZombieToStorageWithZombieID(info->zombieId1, 1, 1);
        ASSERT_FALSE(list->selectedZombies.empty());
        factory->confirmSequeezerZombies(list.get());
        EXPECT_EQ(TutorialLayer::isCurrentTutorial('1'), c.starts);
        TutorialLayer::setCurrentTutorial(0);
        factory.reset();
        frames(2);
    }
    data->updateTutorialAsCompleted('1');
}

TEST_F(FactoryScene, AHeldButtonLooksPressedOnlyWhileTheFingerIsOnIt)
{
    ASSERT_TRUE(enter());
    const auto shop = factory->buttonDataWithId(KioskScene::kShopButton);
    ASSERT_TRUE(shop);
    const engine::Vec2 at = shop->touchMiddleInWorld();
    input().touchBegan(4, at);
    frames(1);
    input().touchMoved(4, at + engine::Vec2{1.0f, 0.0f});
    // Called directly after the move, without a frame in between, so the check sees what this
    // update makes of the finger's latest position.
    factory->updateButtonPressFeedback();
    EXPECT_TRUE(shop->pressed);
    input().touchMoved(4, {700.0f, 400.0f});
    factory->updateButtonPressFeedback();
    EXPECT_FALSE(shop->pressed) << "moved off it";
    // The touch is cancelled so that no finger stays down when the test ends.
    input().touchCancelled(4, {700.0f, 400.0f});
    frames(1);
}

TEST_F(FactoryScene, TheZombieUsageTutorialTopsTheStorageUpToThreeZombiesWhenAMachineIsTapped)
{
    // Two starting counts lead to the same end: 2 are topped up by one, 3 are left as they are.
    // The second case catches code that would add a zombie at each tap.
    for (const int stored : {2, 3}) {
        SCOPED_TRACE(testing::Message() << stored << " stored");
        ASSERT_TRUE(enter());
        data->replaceStoredZombiesWithArray({});
        data->addZombieToStorageWithZombieID(1, 1, 1, stored);
        ASSERT_EQ(data->getStoredZombies().size(), static_cast<std::size_t>(stored));
        // The tutorial state is set by hand instead of playing the tutorial up to this point, and
        // it is cleared again before the scene is dropped.
        factory->zombieUsageTutorial = true;
        const auto first = machine(1);
        ASSERT_TRUE(first && !first->isMachineRunning());
        first->mysteriousIconTouched = false;
        factory->machineClicked(first);
        EXPECT_EQ(data->getStoredZombies().size(), 3u);
        factory->zombieUsageTutorial = false;
        factory.reset();
        frames(2);
    }
}

// Buttons in the scrolling world give their touch up to a drag, as machines do, while a fixed
// button such as the shop's keeps it however far the finger goes.
TEST_F(FactoryScene, AFingerOnABuildOrUpgradeButtonTurnsIntoADragPastTwentyPointsAndOnOtherButtonsStays)
{
    ASSERT_TRUE(enter());
    // The build or upgrade button of machine 2 that a touch reaches in its row, away from the machine itself.
    const auto second = static_cast<MachineIds>(2);
    const int row = KioskScene::rowNumberWithMachineId(second);
    factory->tweenBgToOffset(row, false);
    seconds(1.5);
    std::shared_ptr<ButtonData> machineButton;
    engine::Vec2 machineButtonAt;
    // Which of the two buttons is there depends on the machine's state, so both are tried. One
    // qualifies when a touch on its middle finds that very button and no machine that would take
    // the touch first.
    for (const int id : {KioskScene::machineBuildButtonIdWithMachineId(second), KioskScene::machineUpgradeButtonIdWithMachineId(second)}) {
        const auto button = factory->buttonDataWithId(id);
        if (button && button->getContainerNode() && factory->buttonAtTouchPosition(button->touchMiddleInWorld()) == button
            && !factory->touchableZombieMachineAtTouchPoint(button->touchMiddleInWorld())) {
            machineButton = button;
            machineButtonAt = button->touchMiddleInWorld();
        }
    }
    ASSERT_TRUE(machineButton);
    const auto shop = factory->buttonDataWithId(KioskScene::kShopButton);
    ASSERT_TRUE(shop && factory->scrollBar);
    const struct {
        const char* name;
        std::shared_ptr<ButtonData> button;
        engine::Vec2 at;
        float moved;
        bool drags;
    } cases[] = {
        {"machine button", machineButton, machineButtonAt, 20.0f, false},
        {"machine button", machineButton, machineButtonAt, 21.0f, true},
        {"shop", shop, shop->touchMiddleInWorld(), 21.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " moved " << c.moved);
        input().touchBegan(5, c.at);
        frames(1);
        // Shows that the touch landed on a button before it is moved. Otherwise the empty list
        // expected of the dragging case would also be found after a touch that had hit nothing.
        ASSERT_EQ(factory->touchedButtons.size(), 1u);
        EXPECT_FALSE(factory->scrollBar->isDragging) << "only the scroll bar's handle takes the bar";
        input().touchMoved(5, c.at + engine::Vec2{0.0f, c.moved});
        frames(1);
        EXPECT_EQ(factory->touchedButtons.empty(), c.drags);
        EXPECT_EQ(static_cast<bool>(factory->scrollTouch), c.drags);
        // A cancel ends the touch without a button action, so no shop opens between the cases. The
        // view then goes back to the row, because the points in the table were taken there.
        input().touchCancelled(5, c.at);
        frames(1);
        factory->tweenBgToOffset(row, false);
        seconds(1.5);
    }
}

TEST_F(FactoryScene, AButtonActsOnlyForATouchThatBeginsAndEndsOnIt)
{
    ASSERT_TRUE(enter());
    const engine::Vec2 shop = buttonPoint(KioskScene::kShopButton);
    const engine::Vec2 away{700.0f, 400.0f};
    // First half: the touch begins on the button and is lifted elsewhere. The second half reverses
    // it, and only the tap after both may open the shop, which also proves that the point used
    // does hit the button.
    input().touchBegan(4, shop);
    frames(1);
    input().touchMoved(4, away);
    frames(1);
    input().touchEnded(4, away);
    frames(2);
    EXPECT_FALSE(factory->shopScreen) << "lifted elsewhere";
    input().touchBegan(4, away);
    frames(1);
    input().touchMoved(4, shop);
    frames(1);
    input().touchEnded(4, shop);
    frames(2);
    EXPECT_FALSE(factory->shopScreen) << "begun elsewhere";
    tapAt(shop);
    ASSERT_TRUE(factory->shopScreen);
    EXPECT_TRUE(factory->popupOpen);
    EXPECT_FALSE(factory->uiTouchEnabled) << "the popup takes the touches";
}

// Plays a purchase and an upgrade by touch, from the button in the row to the button in the shop,
// and checks cash and parts after each stage, so a second debit at any later step would be seen.
TEST_F(FactoryScene, BuyingAMachineInTheShopDebitsOnceAndBuildsItWithItsPipes)
{
    // Level, cash and parts are set far above what the purchase needs, so that none of them can
    // stand in its way.
    data->setPlayerLevel(60);
    data->updateCurrentCashAmount(10000000);
    for (auto part : {&GameData::updateCurrentMachinePart1Amount, &GameData::updateCurrentMachinePart2Amount,
                      &GameData::updateCurrentMachinePart3Amount, &GameData::updateCurrentMachinePart4Amount})
        (data.get()->*part)(1000);
    ASSERT_TRUE(enter());
    auto second = machine(2);
    ASSERT_FALSE(second->isBought());
    const int pipes = pipePieces(*factory);
    factory->tweenBgToOffset(1, false);
    seconds(0.6);
    tapAt(buttonPoint(KioskScene::machineBuildButtonIdWithMachineId(second->machineId)));
    ASSERT_TRUE(factory->shopScreen) << "the build button opens the machine shop";
    seconds(0.5);
    const int cash = data->currentCashAmount();
    // Adds up the four kinds of parts so that one number can be compared. The amount needed is
    // added up in the same way below; a missing entry there counts as no parts.
    const auto parts = [&] {
        return data->currentMachinePart1Amount() + data->currentMachinePart2Amount() + data->currentMachinePart3Amount()
               + data->currentMachinekSmelting();
    };
    const int partsBefore = parts();
    const auto needed = MachineInfo::partsNeededForUpgradeWithId(second->machineId, 0, false);
    const int partsNeeded = needed ? needed->machinePart1 + needed->machinePart2 + needed->machinePart3 + needed->machinePartSmelting : 0;
    const auto buy = factory->shopScreen->buttonWithId(shopbutton::kBuy);
    ASSERT_TRUE(buy);
    tapAt(buy->getContainerNode()->convertToWorldSpace({0.0f, 0.0f}));
    // Gives the shop time to close and the building to run to its end, as the flag for a running
    // purchase is expected to be cleared afterwards.
    seconds(3.0);
    EXPECT_TRUE(second->isBought());
    EXPECT_TRUE(second->isShownAsBought);
    EXPECT_EQ(data->currentCashAmount(), cash - MachineInfo::buildCostWithId(second->machineId)) << "coins debited once";
    EXPECT_EQ(parts(), partsBefore - partsNeeded) << "parts debited once";
    EXPECT_GT(pipePieces(*factory), pipes) << "its pipes are laid";
    EXPECT_FALSE(factory->shopScreen);
    EXPECT_FALSE(factory->machinePurchaseRunning);
    ASSERT_TRUE(tapThroughConversation()) << "the new machine's conversation";
    // Compared again after the conversation, because the taps that lead through it must not set
    // off the purchase a second time.
    EXPECT_EQ(data->currentCashAmount(), cash - MachineInfo::buildCostWithId(second->machineId));
    EXPECT_EQ(parts(), partsBefore - partsNeeded);

    // Its upgrade goes through the same button and raises the product level once.
    tapAt(buttonPoint(KioskScene::machineBuildButtonIdWithMachineId(second->machineId)));
    ASSERT_TRUE(factory->shopScreen);
    seconds(0.5);
    const int before = data->currentCashAmount();
    const auto upgrade = factory->shopScreen->buttonWithId(shopbutton::kBuy);
    ASSERT_TRUE(upgrade);
    tapAt(upgrade->getContainerNode()->convertToWorldSpace({0.0f, 0.0f}));
    seconds(0.5);
    EXPECT_EQ(second->record->productLevel, 1);
    // The cost is looked up for level 0, the level before the upgrade, although the record already
    // shows 1.
    EXPECT_EQ(data->currentCashAmount(), before - MachineInfo::upgradeCostWithId(second->machineId, 0));
    EXPECT_EQ(second->currentUpgradeStars(), 1);
}

// Guards against zombies being in two places after a restart: loading a machine and removing from
// the storage must both have reached the saved data.
TEST_F(FactoryScene, StoredZombiesLoadedIntoAMachineLeaveTheSavedStorageAtOnce)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    const auto& info = first->getMachineInfo();
    data->addZombieToStorageWithZombieID(info->zombieId1, 1, 1, info->zombieCapacity1);
    const std::size_t stored = data->getStoredZombies().size();
    std::vector<int32_t> serials;
    // The serials are collected first, up to the machine's capacity, because the loop below
    // removes entries from the storage and must not walk the list that it changes.
    for (const auto& zombie : data->getStoredZombies())
        if (zombie->zombieId == info->zombieId1 && serials.size() < static_cast<std::size_t>(info->zombieCapacity1))
            serials.push_back(zombie->serial);
    // From here on only newly written sections count, so a save made while the scene was set up
    // cannot pass for the one expected.
    support::SavedSections::mark();
    for (int32_t serial : serials) {
        // The two calls form one step: the machine takes a zombie of the kind, then the stored one
        // is removed by its serial. Done alone, the first would double the zombie and the second
        // would lose it.
        ASSERT_TRUE(first->addZombieWithId(info->zombieId1));
        factory->removeStoredZombieForMachine(serial);
    }
    EXPECT_EQ(data->getStoredZombies().size(), stored - serials.size());
    // What was saved is what a restart reads back: the zombies sit in the machine only.
    const auto saved = support::SavedSections::pairs();
    ASSERT_TRUE(saved.count(GameData::kZombieDataKey)) << "the storage is saved at once, not when the factory is left";
    ASSERT_TRUE(saved.count(GameData::kMachineDataKey));
    // Reads the saved sections back into the game data as a start would. The counts after it
    // therefore describe the saved state and not what was still in memory.
    data->updateGameProgressWithDictionary(saved);
    EXPECT_EQ(data->getStoredZombies().size(), stored - serials.size());
    EXPECT_TRUE(data->machineDataWithIdNumber(1)->producing);
}

// Builds a storage that is one suitable zombie short, next to three that differ from a suitable
// one in a single property each, and then adds the missing one.
TEST_F(FactoryScene, TheAutomaticStartFillsTheMostValuableMachinesWithCheapZombiesOnly)
{
    data->setPlayerLevel(60);
    ASSERT_TRUE(enter());
    auto first = machine(1);
    const auto& info = first->getMachineInfo();
    data->replaceStoredZombiesWithArray({});
    // Works on a copy of the list and hands the whole list back. Every zombie gets its own id
    // first, since stored zombies are told apart by it.
    const auto store = [&](int quality, int level, int plant) {
        auto zombie = std::make_shared<StoredZombiesDataObject>();
        zombie->zombieId = info->zombieId1;
        zombie->quality = quality;
        zombie->level = level;
        zombie->plant = plant;
        data->setStoreZombieOnlyID(*zombie);
        auto all = data->getStoredZombies();
        all.push_back(zombie);
        data->replaceStoredZombiesWithArray(all);
    };
    // Stores one less than the capacity. The three unsuitable ones that follow would make up the
    // number if they were counted, so a start here would show that one of the limits is not kept.
    for (int i = 0; i + 1 < info->zombieCapacity1; ++i)
        store(1, 1, -1);
    store(3, 1, -1);
    store(1, 2, -1);
    store(2, 1, 0);
    factory->TryAutoStartAllMachines();
    EXPECT_FALSE(first->isMachineRunning()) << "one suitable zombie short";
    // Capacity less one plus three is capacity plus two: the failed attempt must not have taken
    // any zombie.
    EXPECT_EQ(static_cast<int>(data->getStoredZombies().size()), info->zombieCapacity1 + 2);
    // Quality 2 is still cheap enough, unlike the 3 above, and this one is neither levelled nor
    // working. It fills the last place and lets the machine start.
    store(2, 1, -1);
    factory->TryAutoStartAllMachines();
    EXPECT_TRUE(first->isMachineRunning());
    EXPECT_EQ(data->getStoredZombies().size(), 3u) << "the expensive, levelled and working ones stay";
}

// Lets two machines compete for the same kind of zombie with too few for both, so the order in
// which they are served decides which one runs. It goes through the button and the end of the
// video, as a player would.
TEST_F(FactoryScene, TheAutomaticStartAfterAWatchedVideoServesTheRicherMachineFirstAndNeedsAFullFill)
{
    data->setPlayerLevel(60);
    ASSERT_TRUE(enter());
    using Needs = std::vector<std::pair<ZombieIds, int>>;
    // Lists the kinds and numbers for a full batch. Slots without a kind or with no capacity are
    // left out, so a machine with fewer kinds gives a shorter list.
    const auto needsOf = [](const ZombieMachine& each) {
        const auto& info = each.getMachineInfo();
        Needs needs;
        for (const auto& [kind, count] : Needs{{info->zombieId1, info->zombieCapacity1}, {info->zombieId2, info->zombieCapacity2},
                                               {info->zombieId3, info->zombieCapacity3}})
            if (kind != ZombieIdNone && count > 0)
                needs.emplace_back(kind, count);
        return needs;
    };
    const auto takes = [&](const ZombieMachine& each, ZombieIds kind) {
        const Needs needs = needsOf(each);
        return std::any_of(needs.begin(), needs.end(), [kind](const auto& need) { return need.first == kind; });
    };
    // Two machines of different value that share a kind, neither of whose kinds another bought machine takes.
    std::shared_ptr<ZombieMachine> richer, poorer;
    ZombieIds shared = ZombieIdNone;
    for (const auto& a : factory->machines)
        for (const auto& b : factory->machines) {
            // Once a pair is found the remaining rounds do nothing. The price must be strictly
            // higher, as machines of equal value would leave the order open.
            if (richer || a->getTotalPrice() <= b->getTotalPrice())
                continue;
            const Needs needsB = needsOf(*b);
            // The shared kind must be needed more than once by the poorer machine. Storing one
            // less then still leaves some of it, and the last part can load one zombie without
            // filling that need.
            const auto common = std::find_if(needsB.begin(), needsB.end(), [&](const auto& need) { return need.second > 1 && takes(*a, need.first); });
            if (common == needsB.end())
                continue;
            // A third bought machine that takes one of these kinds could use up zombies meant for
            // the two, and the counts below would no longer follow.
            const bool contested = std::any_of(factory->machines.begin(), factory->machines.end(), [&](const auto& other) {
                if (other == a || other == b || !other->isBought())
                    return false;
                for (const auto& need : needsOf(*a))
                    if (takes(*other, need.first))
                        return true;
                for (const auto& need : needsB)
                    if (takes(*other, need.first))
                        return true;
                return false;
            });
            if (!contested) {
                richer = a;
                poorer = b;
                shared = common->first;
            }
        }
    ASSERT_TRUE(richer && poorer);
    for (const auto& each : {richer, poorer}) {
        each->record->bought = true;
        each->machineBought();
    }
    data->replaceStoredZombiesWithArray({});
    const auto store = [&](ZombieIds kind, int count) {
        auto all = data->getStoredZombies();
        for (int i = 0; i < count; ++i) {
            auto zombie = std::make_shared<StoredZombiesDataObject>();
            zombie->zombieId = kind;
            zombie->quality = 1;
            zombie->level = 1;
            zombie->plant = -1;
            data->setStoreZombieOnlyID(*zombie);
            all.push_back(zombie);
        }
        data->replaceStoredZombiesWithArray(all);
    };
    const auto storedCount = [&] { return static_cast<int>(data->getStoredZombies().size()); };
    int poorerNeeds = 0;
    for (const auto& [kind, count] : needsOf(*richer))
        store(kind, count);
    for (const auto& [kind, count] : needsOf(*poorer)) {
        // The shortage is in the shared kind. If the richer machine takes 3 and the poorer 4, then
        // 3 + 3 = 6 are stored: serving the richer first leaves 3, one too few. Serving the poorer
        // first would fill it and leave the richer short.
        store(kind, kind == shared ? count - 1 : count);
        poorerNeeds += count;
    }

    // A video closed early starts nothing; one watched to the end starts what the storage can fill.
    FyberHelper::setVideoHost({[] {}, [] { return 4; }, [] {}, [] {}});
    FyberHelper::sharedHelper()->forgetViewTimes();
    // Takes the video host away again when the test ends, by any way out, and clears a flag in the
    // shared game state that would otherwise remain for later tests.
    const std::shared_ptr<void> quiet(nullptr, [](void*) {
        FyberHelper::setVideoHost({});
        GameState::sharedState()->ignoreNextForeground = false;
    });
    // Presses the button and then reports the end of the video with the given result, so the test
    // decides how the viewing went without playing anything.
    const auto watch = [&](qv::FyberEndType result) {
        pressButton(KioskScene::kAutoStartButton);
        FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(result);
        frames(1);
    };
    const int before = storedCount();
    watch(qv::FyberEndType(3));
    EXPECT_FALSE(richer->isMachineRunning());
    EXPECT_EQ(storedCount(), before);
    watch(qv::FyberEndType(1));
    EXPECT_TRUE(richer->isMachineRunning()) << "the richer machine is served first";
    EXPECT_FALSE(poorer->isMachineRunning()) << "one short of what is left";
    for (const auto& slot : poorer->record->zombieSlots)
        EXPECT_TRUE(slot.empty());
    // The richer machine has taken exactly its own need. What is left is the poorer one's need
    // less the one held back, which shows that the failed fill took nothing.
    EXPECT_EQ(storedCount(), poorerNeeds - 1);

    // A machine holding some zombies still needs its full fill stored, takes what fits and leaves the rest.
    ASSERT_TRUE(poorer->addZombieWithId(shared));
    store(shared, 1);
    factory->TryAutoStartAllMachines();
    EXPECT_TRUE(poorer->isMachineRunning());
    EXPECT_EQ(storedCount(), 1) << "the place the loaded zombie took leaves one stored";
}

// Checks the board against the mission list, then the limits of a single row, and last that a sale
// moves both the mission's score and the row that shows it.
TEST_F(FactoryScene, TheMissionsBoardShowsTheLevelsMissionsAndTheProductsUnderWay)
{
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->missionsBoard);
    const auto& missions = LevelProgressionInfo::sharedInfo()->currentMissionArray();
    ASSERT_FALSE(missions.empty());
    EXPECT_EQ(factory->missionsBoard->rows.size(), missions.size());
    EXPECT_EQ(factory->missionsBoard->shownLevel, 4);
    auto row = LevelUpMissionItem::createWithItemIcon(nullptr, 7, 5, MissionItemBig, "");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->shownScore, 5) << "a score above the target shows the target";
    EXPECT_TRUE(row->isReached());
    // A target of 0 is shown as 1 of 1, so such a row reads as reached and not as 0 of 0.
    row->updateCount(0, 0);
    EXPECT_EQ(row->shownScore, 1);
    EXPECT_EQ(row->shownTarget, 1);
    const auto sellAny = std::find_if(missions.begin(), missions.end(),
                                      [](const auto& mission) { return mission->missionType == MissionTypeSellAnyProducts; });
    // Whether the level has a mission for selling any product depends on the mission table, so
    // this part runs only if there is one.
    if (sellAny != missions.end()) {
        const int index = static_cast<int>(sellAny - missions.begin());
        const int before = (*sellAny)->score;
        factory->productsOnCounter.push_back(ProductOnCounter::createWithProductId(static_cast<ProductIds>(500)));
        factory->carAtKiosk = true;
        factory->sellCurrentProductsToCustomer(false);
        EXPECT_EQ((*sellAny)->score, before + 1);
        seconds(0.5);
        // The row shows progress since the mission began, so the base is taken off both score and
        // target, and the result stops at the target. With base 20, score 23 and target 30 the row
        // shows 3 of 10.
        EXPECT_EQ(factory->missionsBoard->rows[index]->shownScore, std::min((*sellAny)->score - (*sellAny)->baseScore,
                                                                            (*sellAny)->target - (*sellAny)->baseScore));
    }
}

TEST_F(FactoryScene, TheBoardHidesARowWhoseMissionIsNotShownAndEveryRowAboveTheLastMissionLevel)
{
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->missionsBoard && factory->hudMissionsBoard);
    const auto& missions = LevelProgressionInfo::sharedInfo()->currentMissionArray();
    ASSERT_GE(missions.size(), 2u);
    for (const auto& board : {factory->missionsBoard, factory->hudMissionsBoard}) {
        ASSERT_EQ(board->rows.size(), missions.size());
        // Only the value 2 shows the row. It comes first and last: the last one checks that a
        // hidden row returns, and leaves the shared mission as shown for the next board.
        const struct {
            int32_t displayState;
            bool shown;
        } states[] = {{2, true}, {1, false}, {0, false}, {3, false}, {2, true}};
        for (const auto& state : states) {
            SCOPED_TRACE(state.displayState);
            missions[0]->displayState = state.displayState;
            board->updateStatus();
            EXPECT_EQ(board->rows[0]->isVisible(), state.shown);
            EXPECT_TRUE(board->rows[1]->isVisible()) << "the other rows keep their own state";
        }
    }
    // The last level with missions shows its rows; past it every row hides.
    for (const auto& [level, shown] : {std::pair{105, true}, std::pair{106, false}}) {
        SCOPED_TRACE(level);
        data->setPlayerLevel(level);
        factory->missionsBoard->updateStatus();
        ASSERT_FALSE(factory->missionsBoard->rows.empty());
        for (const auto& row : factory->missionsBoard->rows)
            EXPECT_EQ(row->isVisible(), shown);
    }
}

TEST_F(FactoryScene, AReachedMissionRowIsCoveredEndToEndInTheBackgroundsShape)
{
    // Gives an empty name for a node that is no sprite or has no frame, so a wrong piece fails the
    // comparison instead of crashing the test.
    const auto frameOf = [](const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : std::string();
    };
    const struct {
        LevelUpMissionItemGraphicTypes type;
        float width;
    } types[] = {{MissionItemBig, 226.0f}, {MissionItemBigWithTitle, 226.0f}, {MissionItemSmall, 100.0f}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        auto row = LevelUpMissionItem::createWithItemIcon(nullptr, 3, 5, t.type, "Sell products");
        ASSERT_TRUE(row && row->barNode && row->completeOverlay);
        EXPECT_FALSE(row->completeOverlay->isVisible()) << "below the target";
        row->updateCount(5, 5);
        EXPECT_TRUE(row->completeOverlay->isVisible());
        const auto& background = row->barNode->getChildren();
        const auto& overlay = row->completeOverlay->getChildren();
        ASSERT_GE(background.size(), 3u);
        ASSERT_EQ(overlay.size(), 3u) << "two caps and the middle";
        const engine::Vec2 capAnchor{2.0f / 13.0f, 0.5f};
        // The caps stand at half the width to either side, the right one being the left one
        // mirrored by a scale of -1. The middle is stretched to fill the rest: (226 - 22) / 10 =
        // 20.4 for the wide rows and (100 - 22) / 10 = 7.8 for the small one.
        const struct {
            const char *backgroundFrame, *overlayFrame;
            float x, scaleX;
            engine::Vec2 anchor;
        } parts[] = {{"mission_progress_bg_border.png", "mission_progress_complete_border.png", -t.width / 2.0f, 1.0f, capAnchor},
                     {"mission_progress_bg_border.png", "mission_progress_complete_border.png", t.width / 2.0f, -1.0f, capAnchor},
                     {"mission_progress_bg_slice.png", "mission_progress_complete_slice.png", 0.0f, (t.width - 22.0f) / 10.0f, {0.5f, 0.5f}}};
        // The order of the children matters: left cap, right cap, middle, in both nodes. The
        // background may have more children after these three, so only the first three are
        // compared.
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(frameOf(background[i]), parts[i].backgroundFrame);
            EXPECT_EQ(frameOf(overlay[i]), parts[i].overlayFrame);
            for (const engine::Node* piece : {background[i], overlay[i]}) {
                EXPECT_FLOAT_EQ(piece->getPositionX(), parts[i].x);
                EXPECT_FLOAT_EQ(piece->getPositionY(), 0.0f);
                EXPECT_FLOAT_EQ(piece->getScaleX(), parts[i].scaleX);
                EXPECT_FLOAT_EQ(piece->getAnchorPoint().x, parts[i].anchor.x);
                EXPECT_FLOAT_EQ(piece->getAnchorPoint().y, parts[i].anchor.y);
            }
            // Where the row draws them: the overlay's pieces lie on the background's.
            const engine::Vec2 under = background[i]->convertToWorldSpace({0.0f, 0.0f});
            const engine::Vec2 over = overlay[i]->convertToWorldSpace({0.0f, 0.0f});
            EXPECT_NEAR(over.x, under.x, 1e-3f);
            EXPECT_NEAR(over.y, under.y, 1e-3f);
        }
        row->updateCount(4, 5);
        EXPECT_FALSE(row->completeOverlay->isVisible()) << "hidden again below the target";
    }
}

// Crosses the step from level 9 to 10 in a running scene, where some pictures are replaced and
// others appear for the first time, and tells the two apart by the events and the starting scales.
TEST_F(FactoryScene, TheCounterGrowsWithThePlayerLevel)
{
    data->setPlayerLevel(9);
    ASSERT_TRUE(enter());
    auto counter = factory->kioskGraphics;
    ASSERT_TRUE(counter);
    EXPECT_FALSE(counter->middleLeftSprite);
    const auto front = counter->frontSprite;
    int raised = 0;
    // Counts the bursts by their event. The listener is kept in a variable for the length of the
    // test, as it refers to the local counter.
    auto listener = QVUtils::addCustomEventListenerCallWithVoid(KioskGraphics::kUpgradeAnimationEvent, [&] { ++raised; });
    counter->updateGraphics();
    EXPECT_EQ(raised, 0) << "the same level keeps every picture";
    data->setPlayerLevel(10);
    counter->updateGraphics();
    EXPECT_TRUE(counter->middleLeftSprite);
    EXPECT_TRUE(counter->middleRightSprite);
    EXPECT_EQ(raised, 4) << "the front and the sign are replaced, the two middle pictures are new: one burst each";
    ASSERT_TRUE(counter->frontSprite);
    EXPECT_NE(counter->frontSprite, front);
    // Read in the same moment as the update, with no frame run since, so these are the scales the
    // pictures start from: full height for a replacement, zero for a new one that is about to
    // grow.
    EXPECT_FLOAT_EQ(counter->frontSprite->getScaleY(), 1.0f) << "a swapped picture does not grow from nothing";
    EXPECT_FLOAT_EQ(counter->middleLeftSprite->getScaleY(), 0.0f) << "a new decoration does";
    EXPECT_LT(counter->middleRightSprite->getScaleX(), 0.0f + 1e-6f) << "the right one is mirrored";
}

} // namespace
