// The overlay's task list: one task row at a time at the top of the screen, ticked with the done animation
// as the level reports it, then the next row; the list fades away after its last task.

#include "module/guide/TutorialLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "module/data/AnalyticsHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <algorithm>
#include <array>

namespace {

/// The rows of a list from an index on; the last row of a list serves every later index.
struct TaskRow {
    TaskListId list;
    // The first index this row serves. It stays in force until a later row of the same list takes
    // over.
    int fromIndex;
    TaskId task;
    const char* text;
    /// The net-gun list shows fixed English texts.
    bool literal;
    bool last;
};

// Shortens the table below, which has to be built from plain ids at compile time.
constexpr TaskId task(int id) { return static_cast<TaskId>(id); }

// Task 2 belongs to no list.
constexpr std::array<TaskRow, 13> kTaskRows{{
    {TaskListIdHarpoon, 0, task(1), "TEXT_TUTORIAL_HARPOON_TASK_1", false, false},
    {TaskListIdHarpoon, 1, task(3), "TEXT_TUTORIAL_HARPOON_TASK_2", false, true},
    {TaskListIdBaits, 0, task(4), "TEXT_TUTORIAL_BAITS_TASK_1", false, false},
    {TaskListIdBaits, 1, task(5), "TEXT_TUTORIAL_BAITS_TASK_2", false, false},
    {TaskListIdBaits, 2, task(6), "TEXT_TUTORIAL_BAITS_TASK_3", false, false},
    {TaskListIdBaits, 3, task(7), "TEXT_TUTORIAL_BAITS_TASK_4", false, false},
    {TaskListIdBaits, 4, task(8), "TEXT_TUTORIAL_BAITS_TASK_5", false, false},
    {TaskListIdBaits, 5, task(9), "TEXT_TUTORIAL_BAITS_TASK_6", false, false},
    {TaskListIdBaits, 6, task(10), "TEXT_TUTORIAL_BAITS_TASK_7", false, false},
    {TaskListIdBaits, 7, task(11), "TEXT_TUTORIAL_BAITS_TASK_8", false, true},
    {TaskListIdNetGun, 0, task(13), "Pick up the net gun", true, false},
    {TaskListIdNetGun, 1, task(14), "Catch all the dummy zombies", true, true},
    {TaskListIdZombieUsage, 0, task(12), "TEXT_TUTORIAL_DRIVETHRU_ZOMBIE_USAGE_TASK_1", false, true},
}};

// The last match wins, so the rows of one list must stand in rising order of fromIndex. Index 9 of
// the baits list matches all eight rows and gets the one from index 7, task 11. A list without
// rows gives nullptr.
const TaskRow* rowOf(TaskListId list, int index)
{
    const TaskRow* found = nullptr;
    for (const TaskRow& row : kTaskRows) {
        if (row.list == list && row.fromIndex <= index)
            found = &row;
    }
    return found;
}

/// Tasks that some list shows.
bool hasEntry(TaskId id)
{
    // taskCompleted uses this to turn away ids that no row carries, such as 2.
    return std::any_of(kTaskRows.begin(), kTaskRows.end(), [id](const TaskRow& row) { return row.task == id; });
}

// The steps last 0.1, 0.1, 0.3, 0.2 and 0.3 seconds, 1 second in total. Other delays in
// showPriceAnimationForCurrentTask are tuned to this length. Row text and check box each need
// their own call, since one action instance runs on one node.
engine::ActionInterval* tickSteps(float grownScale, float scale)
{
    return engine::Sequence::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, grownScale)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, scale)), engine::DelayTime::create(0.3f),
        engine::Spawn::create(engine::EaseSineIn::create(engine::MoveBy::create(0.2f, engine::Vec2(0, -10))),
                              engine::FadeTo::create(0.2f, 0)),
        engine::DelayTime::create(0.3f));
}

} // namespace

void TutorialLayer::showTaskList(TaskListId list)
{
    // A list still on screen is taken down first, so its row and its pending start do not mix with
    // the new one.
    if (taskHolder)
        hideTaskList();
    setVisible(true);
    taskListShown = true;
    const float top = HardwareDetection::platformType() == 2 ? 100.0f : 130.0f;
    taskHolder = QVUtils::createSprite("empty_general_hud.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    if (!taskHolder)
        taskHolder = qv_adopt<engine::Node>(engine::Node::create());
    taskHolder->setPosition(engine::Vec2(0.5f * screenSize.width, screenSize.height - top * scale));
    addChild(taskHolder);
    // Set before the background and the rows are built, because both take their position from it.
    rowHeight = 124.0f * scale;
    taskBackground = QVUtils::createSprite("tutorial_task_list_bg.png", engine::Vec2(-5, -0.5f * rowHeight));
    if (taskBackground) {
        taskBackground->setScaleX((screenSize.width + 10) / 10);
        taskBackground->setScaleY(rowHeight / 10);
        taskBackground->setColor(engine::Color3B(0, 0, 0));
        taskBackground->setOpacity(0);
        taskHolder->addChild(taskBackground.get());
        // 63 of 255 leaves the black bar at about a quarter of full opacity.
        taskBackground->runAction(engine::EaseSineOut::create(engine::FadeTo::create(0.3f, 63)));
    }
    lastTask = false;
    // List and index must be in place before addNextTask runs, which reads them to find the row.
    // completedTasks is not cleared, so a task done before the list opened counts as done when its
    // row comes up.
    listId = list;
    taskIndex = 0;
    // hideTaskList cancels this call by the same key, so the two strings must stay equal.
    scheduleOnce([this](float) { addNextTask(); }, 0.2f, "addNextTask");
    report("tutorial task list " + std::to_string(static_cast<int>(list)));
}

void TutorialLayer::addNextTask()
{
    if (!taskHolder)
        return;
    // A list without rows shows an empty row that waits on the task shown before it.
    std::string text;
    lastTask = false;
    if (const TaskRow* row = rowOf(listId, taskIndex)) {
        currentTask = row->task;
        lastTask = row->last;
        text = row->literal ? row->text : TextManager::sharedManager()->localizedStringForKey(row->text);
    }
    taskRowText = TextContainer::create(text, 0, 0.6f, false, screenSize.width - 200, TextContainer::kAlignLeft,
                                        TextContainer::kAlignMiddle);
    // Stays 0 without a row text, which puts the check box at -15. With a text 200 wide, the text
    // sits at -65 and the box at -115: the gap of 50 is the same for every width.
    float textWidth = 0.0f;
    if (taskRowText) {
        textWidth = taskRowText->contentWidth() * taskRowText->getScale();
        taskRowText->setPosition(engine::Vec2(35 - 0.5f * textWidth, -0.5f * rowHeight + 10));
        // The fade is set on the container only. Without cascading, the opacity and the later tint
        // would not reach the nodes that draw the letters.
        QVUtils::setCascadeOpacityEnabledForAllChildren(taskRowText, true);
        QVUtils::setCascadeColorEnabledForAllChildren(taskRowText, true);
        taskRowText->setOpacity(0);
        taskHolder->addChild(taskRowText.get());
        taskRowText->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseSineIn::create(engine::MoveBy::create(0.2f, engine::Vec2(0, -10))),
                                  engine::FadeTo::create(0.2f, 216)),
            engine::CallFunc::create(later(&TutorialLayer::taskAdded))));
    }
    checkBox = QVUtils::createSprite("tutorial_check_box_unchecked.png",
                                     engine::Vec2(-15 - 0.5f * textWidth, -0.5f * rowHeight + 10));
    if (checkBox) {
        checkBox->setOpacity(0);
        taskHolder->addChild(checkBox.get());
        checkBox->runAction(
            engine::Spawn::create(engine::EaseSineIn::create(engine::MoveBy::create(0.2f, engine::Vec2(0, -10))),
                                  engine::FadeTo::create(0.2f, 255)));
    }
    // While this is set, taskCompleted records a task but does not start the tick, since the row
    // is still fading in. It is set before the direct call below, because taskAdded clears it.
    taskAdding = true;
    if (!taskRowText)
        taskAdded();
}

void TutorialLayer::taskAdded()
{
    taskAdding = false;
    // Catches a task that was completed before its row appeared or while it was fading in.
    if (checkTaskId(currentTask))
        showPriceAnimationForCurrentTask();
}

// Tasks are recorded whether or not a list is on screen. A repeated report stops at the second
// test, so the analytics event goes out once per task.
void TutorialLayer::taskCompleted(TaskId taskId)
{
    if (!hasEntry(taskId)) {
        qv::log("Tutorial task %d belongs to no list; ignored", static_cast<int>(taskId));
        return;
    }
    if (checkTaskId(taskId))
        return;
    completedTasks.push_back(taskId);
    report("tutorial task " + std::to_string(static_cast<int>(taskId)) + " done");
    trackTaskAsCompletedWithTaskId(taskId);
    if (taskListShown && taskId == currentTask && !taskAdding)
        showPriceAnimationForCurrentTask();
}

bool TutorialLayer::checkTaskId(TaskId taskId) const
{
    return std::find(completedTasks.begin(), completedTasks.end(), taskId) != completedTasks.end();
}

void TutorialLayer::showPriceAnimationForCurrentTask()
{
    if (!taskHolder)
        return;
    if (taskRowText) {
        // The row text carries its own scale, so the swelling is a multiple of it. The check box
        // swells from 1.
        const float rowScale = taskRowText->getScale();
        taskRowText->runAction(engine::TintTo::create(0.1f, 255, 247, 105));
        taskRowText->runAction(
            engine::Sequence::create(tickSteps(1.1f * rowScale, rowScale), engine::RemoveSelf::create()));
        // The node stays in the holder until its own action removes it. Letting go of the member
        // now frees it for the next row.
        taskRowText.reset();
    }
    engine::Action* finished = nullptr;
    if (checkBox) {
        checkBox->setSpriteFrame("tutorial_check_box_checked.png");
        // The box carries the callback that moves the list on. Without a box, the holder waits the
        // same 1 second, so the list advances either way.
        finished = engine::Sequence::create(tickSteps(1.1f, 1.0f),
                                            engine::CallFunc::create(later(&TutorialLayer::priceAnimationFinished)),
                                            engine::RemoveSelf::create());
        checkBox->runAction(finished);
        checkBox.reset();
    } else {
        taskHolder->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f), engine::CallFunc::create(later(&TutorialLayer::priceAnimationFinished))));
    }
    if (lastTask && taskBackground) {
        // The wait of 0.6 and the fade of 0.2 end at 0.8 seconds, before priceAnimationFinished
        // removes the holder at 1 second.
        taskBackground->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.6f), engine::EaseSineIn::create(engine::FadeTo::create(0.2f, 0))));
    }
    // The sound falls at 0.2 seconds, when the row has swollen and shrunk back.
    taskHolder->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                   engine::CallFunc::create(later(&TutorialLayer::playTaskCompleteSound))));
}

void TutorialLayer::priceAnimationFinished()
{
    if (lastTask) {
        hideTaskList();
        checkIfEverythingIsHidden();
        return;
    }
    ++taskIndex;
    addNextTask();
}

void TutorialLayer::hideTaskList()
{
    // Cancels a start still inside its 0.2 second wait, so that it cannot add a row to a list
    // opened right afterwards.
    unschedule("addNextTask");
    if (taskHolder)
        taskHolder->removeFromParent();
    // The children leave the screen with the holder. An empty taskHolder is also what addNextTask
    // and the tick animation test to do nothing after the list has gone.
    taskHolder.reset();
    taskBackground.reset();
    taskRowText.reset();
    checkBox.reset();
    taskListShown = false;
}

void TutorialLayer::trackTaskAsCompletedWithTaskId(TaskId taskId)
{
    const int id = static_cast<int>(taskId);
    // Tasks 1 and 3 become steps 1 and 2 of tutorial 1. Tasks 4 to 11 become steps 1 to 8 of
    // tutorial 2, so task 11 reports step 8. Other ids send no event.
    if (id == 1)
        AnalyticsHelper::trackTutorialTaskEventWithTutorialId(1, 1);
    else if (id == 3)
        AnalyticsHelper::trackTutorialTaskEventWithTutorialId(1, 2);
    else if (id >= 4 && id <= 11)
        AnalyticsHelper::trackTutorialTaskEventWithTutorialId(2, id - 3);
}
