#include "module/util/QVUtils.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/util/TextContainer.h"
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

namespace {

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().stepFrames(1);
    }
    void TearDown() override { engine::Director::instance().reset(); }

    int toasts() const
    {
        int count = 0;
        for (engine::Node* child : engine::Director::instance().getRunningScene()->getChildren())
            count += dynamic_cast<TextContainer*>(child) != nullptr;
        return count;
    }
    void runSeconds(float seconds) { engine::Director::instance().stepFrames(static_cast<int>(seconds * 60.0f)); }

    support::WritableFolder folder;
    engine::Scene* scene = nullptr;
};

} // namespace

TEST_F(ToastTest, ASecondToastWithinTheFirstSecondIsIgnored)
{
    displayTipsMsg("first");
    ASSERT_EQ(toasts(), 1);
    auto* toast = dynamic_cast<TextContainer*>(scene->getChildren().back());
    EXPECT_EQ(toast->text(), "first");
    EXPECT_EQ(toast->getLocalZOrder(), 1000);
    EXPECT_EQ(toast->getPosition().x, engine::Director::instance().getWinSize().width / 2);
    EXPECT_TRUE(toast->isCascadeOpacityEnabled());
    displayTipsMsg("second");
    EXPECT_EQ(toasts(), 1);

    runSeconds(1.2f);
    displayTipsMsg("third");
    EXPECT_EQ(toasts(), 2);
    runSeconds(2.5f);
    EXPECT_EQ(toasts(), 0); // each fades out and removes itself about two seconds after it appeared
}

TEST_F(ToastTest, RisesWhileItFades)
{
    displayTipsMsg("up");
    auto* toast = scene->getChildren().back();
    const float startY = toast->getPositionY();
    runSeconds(1.5f);
    EXPECT_GT(toast->getPositionY(), startY + 20.0f);
    EXPECT_LT(toast->getOpacity(), 255);
    EXPECT_GT(toast->getOpacity(), 0);
}

TEST_F(ToastTest, ASceneChangeDoesNotBlockLaterToasts)
{
    displayTipsMsg("before");
    engine::Director::instance().replaceScene(engine::Scene::create());
    engine::Director::instance().stepFrames(2);
    displayTipsMsg("after");
    EXPECT_EQ(toasts(), 1);
}
