// The fronts of the city's buildings, dressed once the layout is done: coloured bricks, four rows of windows
// that keep clear of the roof line above them, now and then a neon sign over two or three windows of a row,
// and in some houses a looping ambience sound.
#include "module/hunt/themes/Catch_city.h"

#include "module/hunt/themes/BuildingWindow.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/VorbelMathUtil.h"

#include <array>
#include <cmath>

namespace {

// `below` is a cumulative bound, so the entries must stay sorted by it and a file's share is the
// distance from the bound before it.
struct Ambience {
    float below;
    const char* file;
    float volume;
};

// The bounds give a quarter to each file. The last one lies above 1, so a draw from 0 to 1 finds
// an entry.
constexpr Ambience kAmbience[] = {
    {0.25f, "amb_cooking.ogg", 0.5f},
    {0.5f, "amb_houseparty-1.ogg", 0.5f},
    {0.75f, "amb_houseparty-2.ogg", 0.8f},
    {2.0f, "amb_tv_western.ogg", 0.25f},
};

} // namespace

// Needs the finished ground lines: the roof lookup answers 0 where none covers the x, which would
// drop windows and lower the bricks.
void Catch_city::decorateHouses()
{
    for (const auto& building : buildingAreas) {
        if (!building)
            continue;
        const float startX = building->startX;
        const float width = building->width;
        // Drawn once for the whole building and before its windows are made, because windows are
        // collected in rows only when a sign is to be tried.
        const bool triesSign = theme::uniform() < 0.3f;

        if (theme::uniform() < 0.25f) {
            const float h = startX + width * theme::uniform();
            const float y = surfacePointAtPosition({h, 0.0f}).y;
            const float t = theme::uniform();
            for (const Ambience& sound : kAmbience)
                if (t < sound.below) {
                    createSoundEmitterToPosition({h, y}, sound.file, sound.volume, 600.0f, 600.0f, true);
                    break;
                }
        }

        // About one brick for every 80 points of width, plus one: a width of 960 gives 13.
        const int bricks = static_cast<int>(std::lround(width / 80.0f)) + 1;
        for (int i = 0; i < bricks; ++i) {
            // Keeps 60 points clear of both walls on buildings wider than 120.
            const float bx = startX + 60.0f + std::round(theme::uniform() * (width - 120.0f));
            const float roof = surfacePointAtPosition({bx, 0.0f}).y;
            // Heights run from -300 up to 60 below the roof; a roof at 160 gives -300 to 100.
            const float by = std::round(theme::uniform() * (roof + 240.0f) - 300.0f);
            if (auto brick = theme::sprite("city_building_brick_1.png", {bx, by}, {0.5f, 0.5f}, backgroundNode.get()))
                brick->setColor(building->color);
        }

        // Leaves 140 points free at either end, measured to the centres of the outer windows.
        const float room = width - 280.0f;
        const int count = static_cast<int>(std::floor(room / 160.0f));
        // Narrower than 440 points: no windows and so no sign either.
        if (count < 1)
            continue;
        // A width of 960 leaves room 680, so count is 4 and spacing 170, with five windows from
        // 140 to 820. Rounding to whole points also lets the neighbour test below compare
        // distances exactly.
        const float spacing = std::round(room / static_cast<float>(count));
        const float half = BuildingWindow::windowHeightWithType(building->windowType) * 0.5f;
        std::array<std::vector<std::shared_ptr<BuildingWindow>>, 4> rows;
        for (int r = 0; r < 4; ++r) {
            // Subtracting half the window height lines up the tops, at -100, 60, 220 and 380,
            // whatever the window type.
            const float wy = 160.0f * r - 100.0f - half;
            for (int k = 0; k <= count; ++k) {
                const float wx = startX + 140.0f + spacing * k;
                const float clearance = wy + half + 60.0f;
                // Both sides of the window are tested because the roof may slope or drop across
                // it; 60 points must remain above its top.
                if (surfacePointAtPosition({wx - 40.0f, 0.0f}).y < clearance ||
                    surfacePointAtPosition({wx + 40.0f, 0.0f}).y < clearance)
                    continue;
                auto window = BuildingWindow::createWithWindowType(building->windowType);
                if (!window)
                    continue;
                if (backgroundNode)
                    backgroundNode->addChild(window.get());
                window->setPosition(wx, wy);
                if (theme::uniform() < 0.3f)
                    window->setVisible(false);
                // Windows hidden by the draw above are collected too; the neighbour search passes
                // over them.
                if (triesSign)
                    rows[static_cast<std::size_t>(r)].push_back(window);
            }
        }
        if (!triesSign)
            continue;
        for (auto& row : rows) {
            // Shuffling a copy makes the sign's place random and leaves the row itself in order.
            auto candidates = row;
            VorbelMathUtil::shuffleArray(candidates);
            if (candidates.empty())
                continue;
            const auto& w = candidates.front();
            std::shared_ptr<BuildingWindow> first;
            std::shared_ptr<BuildingWindow> second;
            for (const auto& other : candidates) {
                // Spacing is at least 160, so w, at distance 0 from itself, is not taken as its
                // own neighbour. At most two windows lie exactly one spacing away.
                if (!other->isVisible() || std::fabs(other->getPositionX() - w->getPositionX()) != spacing)
                    continue;
                if (!first)
                    first = other;
                else if (!second)
                    second = other;
            }
            if (!first)
                continue;
            std::shared_ptr<BuildingNeonSign> sign;
            // With two neighbours, half of the draws give the wide sign, centred on w in place of
            // three windows.
            if (second && theme::uniform() < 0.5f) {
                w->setVisible(false);
                first->setVisible(false);
                second->setVisible(false);
                sign = BuildingNeonSign::createWithSignType(NeonSignTypeDragon);
                if (sign)
                    sign->setPosition(w->getPosition());
            } else {
                w->setVisible(false);
                // The smaller signs replace two windows and sit halfway between them: w at 310 and
                // first at 480 put the sign at 395.
                sign = BuildingNeonSign::createWithSignType(theme::uniform() < 0.5f ? NeonSignTypeOpen : NeonSignTypeFood);
                first->setVisible(false);
                if (sign)
                    sign->setPosition(w->getPositionX() + (first->getPositionX() - w->getPositionX()) * 0.5f,
                                      w->getPositionY());
            }
            if (sign && backgroundNode)
                backgroundNode->addChild(sign.get());
            // Stops at the first row with a suitable pair, so a building gets one sign at most.
            break;
        }
    }
}
