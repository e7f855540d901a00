// Task lists: rows in order, ticking as tasks are reported (also out of order and twice), the list going
// away after its last row, the empty row of a list without rows, and tasks that no list names.

#include "tests/module/guide/GuideFixture.h"

#include "module/util/TextContainer.h"

#include <string>
#include <vector>

namespace {

class TaskListTest : public GuideTest {
protected:
    /// The rows the list shows while the steps run, each row once, in order of appearance.
    std::vector<int> rowsSeen(double most, const std::function<void(int)>& onRow = {})
    {
        std::vector<int> rows;
        for (int i = 0; i < most * kFps && layer->taskListShown; ++i) {
            const int task = layer->currentTask;
            if (layer->taskRowText && (rows.empty() || rows.back() != task)) {
                rows.push_back(task);
                if (onRow)
                    onRow(task);
            }
            frames(1);
        }
        return rows;
    }
};

TEST_F(TaskListTest, HarpoonListTicksItsTwoRows)
{
    layer->showTaskList(TaskListIdHarpoon);
    EXPECT_TRUE(layer->isVisible());
    seconds(0.5);
    EXPECT_EQ(layer->currentTask, 1);
    EXPECT_FALSE(layer->lastTask);
    EXPECT_FALSE(layer->checkTaskId(static_cast<TaskId>(1)));
    layer->taskCompleted(static_cast<TaskId>(1));
    EXPECT_TRUE(layer->checkTaskId(static_cast<TaskId>(1)));
    seconds(1.2);
    EXPECT_EQ(layer->currentTask, 3);
    EXPECT_TRUE(layer->lastTask);
    layer->taskCompleted(static_cast<TaskId>(3));
    seconds(1.2);
    EXPECT_FALSE(layer->taskListShown);
    EXPECT_FALSE(layer->taskHolder);
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(TaskListTest, BaitListTickedOutOfOrder)
{
    // Tasks 6 and 9 are done before their rows come: those rows tick as soon as they are in.
    layer->taskCompleted(static_cast<TaskId>(6));
    layer->taskCompleted(static_cast<TaskId>(9));
    layer->showTaskList(TaskListIdBaits);
    const std::vector<int> rows = rowsSeen(20.0, [this](int task) {
        if (task != 6 && task != 9)
            layer->taskCompleted(static_cast<TaskId>(task));
    });
    EXPECT_EQ(rows, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_FALSE(layer->taskListShown);
    EXPECT_EQ(layer->completedTasks,
              (std::vector<TaskId>{static_cast<TaskId>(6), static_cast<TaskId>(9), static_cast<TaskId>(4),
                                   static_cast<TaskId>(5), static_cast<TaskId>(7), static_cast<TaskId>(8),
                                   static_cast<TaskId>(10), static_cast<TaskId>(11)}));
}

TEST_F(TaskListTest, ReportingTwiceChangesNothing)
{
    std::vector<std::string> notes;
    TutorialLayer::setObserver([&notes](const std::string& note) { notes.push_back(note); });
    layer->showTaskList(TaskListIdZombieUsage);
    seconds(0.5);
    layer->taskCompleted(static_cast<TaskId>(12));
    layer->taskCompleted(static_cast<TaskId>(12));
    TutorialLayer::setObserver({});
    EXPECT_EQ(layer->completedTasks.size(), 1u);
    EXPECT_EQ(notes, (std::vector<std::string>{"tutorial task list 4", "tutorial task 12 done"}));
    seconds(1.2);
    EXPECT_FALSE(layer->taskListShown);
    // Shown again, the list ticks its earlier task as soon as the row is in.
    layer->showTaskList(TaskListIdZombieUsage);
    seconds(1.6);
    EXPECT_FALSE(layer->taskListShown);
}

TEST_F(TaskListTest, NetGunListShowsFixedTexts)
{
    layer->showTaskList(TaskListIdNetGun);
    seconds(0.5);
    ASSERT_TRUE(layer->taskRowText);
    EXPECT_EQ(layer->taskRowText->text(), "Pick up the net gun");
    layer->taskCompleted(static_cast<TaskId>(13));
    seconds(1.2);
    ASSERT_TRUE(layer->taskRowText);
    EXPECT_EQ(layer->taskRowText->text(), "Catch all the dummy zombies");
}

TEST_F(TaskListTest, AListWithoutRowsShowsAnEmptyRowOnThePreviousTask)
{
    // The harpoon list's first row is in and ticked; the second row waits on task 3.
    layer->showTaskList(TaskListIdHarpoon);
    seconds(0.5);
    layer->taskCompleted(static_cast<TaskId>(1));
    seconds(1.2);
    ASSERT_EQ(layer->currentTask, 3);
    for (int list : {0, 5, -1}) {
        SCOPED_TRACE(list);
        layer->showTaskList(static_cast<TaskListId>(list));
        EXPECT_TRUE(layer->taskListShown);
        EXPECT_TRUE(layer->isVisible());
        seconds(0.5);
        ASSERT_TRUE(layer->taskRowText);
        EXPECT_EQ(layer->taskRowText->text(), "");
        EXPECT_TRUE(layer->checkBox);
        EXPECT_EQ(layer->currentTask, 3) << "the previous task is kept";
        EXPECT_FALSE(layer->lastTask);
    }
    // Its task reported, the empty row ticks and another empty row follows: the list is never the last.
    layer->taskCompleted(static_cast<TaskId>(3));
    seconds(1.1);
    EXPECT_TRUE(layer->taskListShown);
    EXPECT_EQ(layer->taskIndex, 1);
    ASSERT_TRUE(layer->taskRowText);
    EXPECT_EQ(layer->taskRowText->text(), "");
    layer->hideTaskList();
    EXPECT_FALSE(layer->taskListShown);
}

TEST_F(TaskListTest, TasksWithoutAnEntryAreSkipped)
{
    for (int task : {0, 2, 15, -4})
        layer->taskCompleted(static_cast<TaskId>(task));
    EXPECT_TRUE(layer->completedTasks.empty());
}

} // namespace
