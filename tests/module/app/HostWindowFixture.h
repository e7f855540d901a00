#pragma once
// The module under the host's JVM on a fresh window, with a writable folder and an account record that starts
// empty, for tests that drive a screen as the host does.

#include "tests/module/app/MainMenuStage.h"
#include "tests/module/platform/HostJvm.h"

#include "engine/scene/Director.h"
#include "module/net/QVStorageCloud.h"
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

#include <optional>

class HostWindowTest : public ::testing::Test {
protected:
    /// A subclass's SetUp checks HasFatalFailure() before it goes on.
    void SetUp() override
    {
        ASSERT_NE(hosttest::env(), nullptr);
        activity = hosttest::sharedActivity();
        folder.emplace();
        apptest::showWindow();
        QVStorageCloud::sharedUtil()->userInfo = QVStorageCloud::userData{};
    }
    void TearDown() override
    {
        engine::Director::instance().reset();
        folder.reset();
    }

    jobject activity = nullptr;
    std::optional<support::WritableFolder> folder;
};
