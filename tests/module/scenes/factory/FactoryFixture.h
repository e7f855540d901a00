#pragma once
// A factory scene on the fixed clock: tutorials done, stepped frames that move the clock with them, and
// helpers to load machines and to touch the screen.

#include "tests/module/scenes/FrontEndFixture.h"

#include <cmath>
#include <string>

#include "engine/events/InputInjector.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/MachineInfo.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/factory/KioskProducts.h"
#include "module/scenes/factory/KioskScene.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/ui/ButtonData.h"
#include "module/util/FPSManager.h"

class FactoryTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        TutorialLayer::setCurrentTutorial(0);
        for (char id : std::string("ACDEFHIlmnopqsuvwxz23Zb1RY"))
            data->updateTutorialAsCompleted(static_cast<uint8_t>(id));
        data->setPlayerLevel(4);
        srand48(7);
    }
    void TearDown() override
    {
        factory.reset();
        director().setAnimationInterval(1.0 / 60);
        FrontEndTest::TearDown();
    }

    /// Builds the factory and runs it (no fade), kept for the test.
    KioskScene* enter()
    {
        KioskScene* scene = KioskScene::create();
        if (!scene)
            return nullptr;
        factory = qv_adopt(scene);
        director().replaceScene(scene);
        frames(2);
        return factory.get();
    }
    /// Frames at the director's rate; the fixed clock moves with them.
    void frames(int count)
    {
        const double dt = director().getAnimationInterval();
        for (int i = 0; i < count; ++i) {
            now += dt;
            step();
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s / director().getAnimationInterval()))); }
    /// Frames in which the machine's batch has run exactly `elapsed` seconds: its start moves with the clock.
    void framesAtElapsed(ZombieMachine& machine, double elapsed, int count)
    {
        const double dt = director().getAnimationInterval();
        for (int i = 0; i < count; ++i) {
            machine.record->productionStart = now + dt - elapsed;
            frames(1);
        }
    }

    std::shared_ptr<ZombieMachine> machine(int id) const { return factory->machineWithId(static_cast<MachineIds>(id)); }
    /// The machine of the id made bought, idle, as a purchase leaves it.
    std::shared_ptr<ZombieMachine> boughtMachine(int id) const
    {
        auto found = machine(id);
        if (found) {
            found->record->bought = true;
            found->machineBought();
        }
        return found;
    }
    /// The machine's zombie kind in slot `kind` (0 to 2).
    static ZombieIds machineKind(const ZombieMachine& machine, int kind)
    {
        const auto& info = machine.getMachineInfo();
        return kind == 0 ? info->zombieId1 : kind == 1 ? info->zombieId2 : info->zombieId3;
    }
    /// Puts `count` zombies of the machine's kind `kind` (0 to 2) into its record in place of those there.
    static void loadSlot(ZombieMachine& machine, int kind, int count)
    {
        auto& slot = machine.record->zombieSlots[kind];
        slot.clear();
        for (int i = 0; i < count; ++i) {
            auto entry = std::make_shared<ZombieDataObject>();
            entry->zombieId = machineKind(machine, kind);
            slot.push_back(entry);
        }
    }
    /// Loads a bought, idle machine to its capacity; the last zombie starts the batch.
    static void fill(ZombieMachine& machine)
    {
        const auto& info = machine.getMachineInfo();
        const std::pair<ZombieIds, int> kinds[] = {
            {info->zombieId1, info->zombieCapacity1}, {info->zombieId2, info->zombieCapacity2}, {info->zombieId3, info->zombieCapacity3}};
        for (const auto& [kind, capacity] : kinds)
            for (int i = 0; kind != ZombieIdNone && i < capacity; ++i)
                machine.addZombieWithId(kind);
    }
    /// Machine 1 loaded and running past the start guard, the view scrolled to it.
    std::shared_ptr<ZombieMachine> runningMachineInView()
    {
        auto first = machine(1);
        fill(*first);
        frames(40); // the start guard
        factory->tweenBgToOffset(1, false);
        seconds(0.6);
        return first;
    }
    static engine::InputInjector& input() { return *director().getInputInjector(); }
    void tapAt(const engine::Vec2& point)
    {
        input().touchBegan(5, point);
        frames(1);
        input().touchEnded(5, point);
        frames(1);
    }
    /// Taps the overlay's conversation to its end; false when it does not end.
    bool tapThroughConversation() { return FrontEndTest::tapThroughConversation(*factory->tutorialLayer, [this] { frames(1); }); }
    /// Runs a scene button's action as a tap on it would.
    void pressButton(int32_t id)
    {
        auto button = factory->buttonDataWithId(id);
        if (!button) {
            // Buttons the scene makes only on some channels or days: the dispatch is the same.
            button = ButtonData::create();
            button->buttonId = id;
        }
        factory->buttonPressed(button);
        frames(1);
    }
    /// Closes the popup with its own animation and lets its closing run.
    void closePopup(std::shared_ptr<PopupController> popup)
    {
        seconds(0.5);
        popup->animateOut();
        seconds(0.5);
    }
    void completeMissions()
    {
        const auto missions = LevelProgressionInfo::sharedInfo();
        missions->updateCurrentMissions();
        // Scores only: a new list would count the purchase missions from the record again.
        missions->testUpdateAllMissionScore();
    }
    /// The screen point of a scene button's container.
    engine::Vec2 buttonPoint(int32_t id) const
    {
        const auto button = factory->buttonDataWithId(id);
        return button && button->getContainerNode() ? button->getContainerNode()->convertToWorldSpace({0.0f, 0.0f}) : engine::Vec2{};
    }

    std::shared_ptr<KioskScene> factory;
};
