/*
 * Holds the drawing description of each numbered button look and hands one out by its number.
 * Small constexpr builders for backgrounds, icons and captions feed look(), which packs their
 * results into one ButtonLookSpec per row of kLooks. The table is built by the compiler, and
 * rowsInOrder() proves there that a row's index equals its stored number, so buttonLookWithType()
 * can index straight into it without searching. Callers get a read-only reference into that shared
 * table, and a number outside it is logged and answered with the default look.
 */
#include "module/ui/ButtonLookCatalogue.h"

#include "module/util/QVLog.h"

#include <array>

namespace {

// Shades shared by many rows, so editing one changes each look that names it. Some serve as both
// background and caption colour: kAmber fills look 19 but tints the text of looks 228 and 230, and
// kGrey fills look 157 but tints the text of looks 182 and 183. To change a single look, give its
// row a colour of its own through rgb().
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kAmber{233, 162, 15};
constexpr engine::Color3B kTeal{0, 200, 150};
constexpr engine::Color3B kCyan{61, 255, 253};
constexpr engine::Color3B kSlate{73, 94, 138};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{166, 166, 166};
// Takes byte components, so each must lie in 0 to 255. The rows pass plain int literals, and an
// oversized one converts by wrapping instead of being clamped: 300 would arrive as 300 - 256 = 44.
constexpr engine::Color3B rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b}; }

// Backgrounds: nine-piece with the normal (N) or small (Ns) border, circular badge (B), plate (P), empty (E).
constexpr LookBackgroundSpec background(LookBackground kind, float opacity, engine::Color3B color)
{
    // Starts from the spec's own defaults and overwrites just three fields. Border, shine and
    // scale are left for Ns() or for calls chained in a row, such as withShine(0.2f) in look 17 or
    // scaled(0.8f) in look 173.
    LookBackgroundSpec spec;
    spec.kind = kind;
    // Stored exactly as given, with no conversion between the two ranges the rows use: N() and
    // Ns() rows pass 0.1 to 1.0, while the circular badges pass 51 to 216. The number is therefore
    // meaningful only together with kind, and it can't be copied from a nine-piece row to a badge
    // row unchanged.
    spec.opacity = opacity;
    spec.color = color;
    return spec;
}
// Leaves the border at its default, which is the one difference from Ns(). Several looks come in
// pairs that differ only in this call: looks 44 and 45 share size, icon and caption, but 44 has
// N(0.2f, kBlack) and 45 has N(1.0f, kAmber). Keep the other arguments of such a pair equal, or
// the button's contents will shift when a screen swaps one look for the other.
constexpr LookBackgroundSpec N(float opacity, engine::Color3B color) { return background(LookBackground::NinePiece, opacity, color); }
constexpr LookBackgroundSpec Ns(float opacity, engine::Color3B color)
{
    LookBackgroundSpec spec = background(LookBackground::NinePiece, opacity, color);
    // Has to be set on the finished spec because background() takes no border argument. The kind
    // stays NinePiece, so code that tests only the kind treats N() and Ns() alike.
    spec.border = LookBorder::Small;
    return spec;
}
// Expects opacity in the larger range used by the badge rows, for example 51 in look 40 and 216 in
// look 84. Passing 0.2f here, as an N() row would, compiles without complaint but stores a value
// about 255 times smaller than 51.
constexpr LookBackgroundSpec B(float opacity, engine::Color3B color) { return background(LookBackground::Circular, opacity, color); }
// Same opacity range as B(), but a separate kind. Looks 94 and 95 show the pair: both are 100 by
// 100 with opacity 204 in black, and only the kind tells them apart.
constexpr LookBackgroundSpec Bbig(float opacity, engine::Color3B color) { return background(LookBackground::CircularBig, opacity, color); }
// The chained calls run left to right, so withShine(0.2f) works on the result of noShine() and has
// the last word. Swapping them would leave noShine() as the final step. Look 16 is the row that
// uses this plate.
constexpr LookBackgroundSpec P() { return background(LookBackground::Plate, 0.2f, kBlack).noShine().withShine(0.2f); }
// Takes no arguments, so rows can't vary its opacity or colour; the values given here merely fill
// the fields. Looks with this background rely on their icon or caption, as look 8 does with its
// buoy, or carry neither, as looks 1, 57 and 117 do, leaving just a number and a size.
constexpr LookBackgroundSpec E() { return background(LookBackground::Empty, 0.2f, kBlack).noShine(); }

// Fills an icon slot with an untouched default spec. Both slots are required arguments of look(),
// so a row with one icon still has to pass none() for the second.
constexpr LookIconSpec none() { return {}; }
// Returns a fresh spec by value, which is why a row can chain scaledBy(), anchor() or
// withOpacity() onto it without affecting another row that names the same frame. Rows pass string
// literals, whose storage lasts for the whole run; a name held in a temporary buffer could not be
// used in the constexpr table.
constexpr LookIconSpec icon(const char* frame, float x, float y)
{
    LookIconSpec spec;
    spec.frame = frame;
    // Offsets may be negative, and on price buttons x follows the width. Look 60 is 150 wide with
    // x at 45, which is 75 - 45 = 30 short of half the width; look 67 is 90 wide with x at 15, and
    // 45 - 15 is 30 again. When resizing such a button, move x by half the change in width to keep
    // the gap.
    spec.x = x;
    spec.y = y;
    return spec;
}
constexpr LookIconSpec trophy(const char* frame, float x, float y)
{
    LookIconSpec spec = icon(frame, x, y);
    // Set after icon() has filled the frame and position, so a trophy differs from a plain icon
    // only by this flag. Choosing a trophy picture through icon() would leave the flag at its
    // default; looks 84 and 111 go through trophy() for that reason.
    spec.trophy = true;
    return spec;
}

// Unlike blank(), this records no size or position. Use blank() when a screen will supply text
// later: look 15 has blank(0.5f, 0, -44), so the size 0.5 and the height -44 are already in place
// for whatever text arrives. With noText() those would be the spec's defaults instead.
constexpr LookCaptionSpec noText() { return {}; }
// Common end point of key(), text() and blank(), which differ only in the source they pass.
// Wrapping, alignment, colour, width limit and style are not parameters; rows add them afterwards
// with calls such as wrap(), left() or colour().
constexpr LookCaptionSpec caption(CaptionSource source, const char* text, float size, float x, float y)
{
    LookCaptionSpec spec;
    // Tells the reader of the spec how to treat the text field, since a lookup key and a finished
    // caption are both plain strings and can't be told apart by type.
    spec.source = source;
    spec.text = text;
    spec.sizeScale = size;
    // For left-aligned captions, x and the width limit belong together. Look 77 is 500 wide with x
    // at -160 and width 398, and -160 + 398 = 238 is 12 short of half the button. Looks 78 (-70 +
    // 208 = 138 against 150) and 81 (-20 + 108 = 88 against 100) keep the same 12. Changing the
    // button's width or the caption's x means recomputing the limit.
    spec.x = x;
    spec.y = y;
    return spec;
}
// Nothing is looked up here: the table is fixed at compile time, so it can only carry the key, and
// finding the wording is left to whoever reads the spec. A misspelt key compiles like a correct
// one, so copy the spelling exactly as the string tables have it.
constexpr LookCaptionSpec key(const char* textKey, float size, float x, float y) { return caption(CaptionSource::Key, textKey, size, x, y); }
// The wording is fixed in the row and is the same whatever the language setting. A line break is
// written into the string itself, as in look 33, "Buy\nor wait". Some literals, such as those of
// looks 170 and 203, contain Chinese characters, so the source file's encoding must be kept when
// it is saved.
constexpr LookCaptionSpec text(const char* literal, float size, float x, float y)
{
    return caption(CaptionSource::Literal, literal, size, x, y);
}
/// An empty caption the screen fills later.
constexpr LookCaptionSpec blank(float size, float x, float y) { return caption(CaptionSource::Literal, "", size, x, y); }

// Gathers the parts in a fixed order: number, size, background, two icons, caption. Width and
// height share a type, as do the two icons, so the compiler can't notice a swapped pair. The
// parameters named background and caption hide the builder functions of the same names inside this
// body, so those builders can't be called here.
constexpr ButtonLookSpec look(ButtonGraphicTypes value, float w, float h, LookBackgroundSpec background,
                              LookIconSpec first, LookIconSpec second, LookCaptionSpec caption)
{
    ButtonLookSpec spec;
    // The number is stored in the row as well as implied by its place, and that copy is what
    // rowsInOrder() compares with the index.
    spec.value = value;
    spec.width = w;
    spec.height = h;
    spec.background = background;
    spec.icon = first;
    // Currency buttons put the normal picture first and the disabled one second, both with the
    // same x, y and scale. Look 61 places both at (45, 0) scaled by 0.5, so one can stand in for
    // the other without a jump. Edit the two together. Tick-box looks such as 78 use the slots
    // differently: the box comes first and the tick second, at the same spot.
    spec.secondIcon = second;
    spec.caption = caption;
    return spec;
}
/// A value no screen shows: the default look.
constexpr ButtonLookSpec unused(ButtonGraphicTypes value)
{
    // Keeps a place in the table for a number with no design, so the rows after it stay at their
    // own index. Such a number still counts as in range: buttonLookWithType(5) returns this plain
    // spec with value 5 and logs nothing, which differs from the fallback for numbers outside the
    // table.
    ButtonLookSpec spec;
    spec.value = value;
    return spec;
}

// Text scales for the captions marked style11(): about 0.414 here and about 0.552 for 16 over 29.
// The f suffixes matter, because 12 / 29 in integers would be 0 and the caption would have no
// size. Looks 74, 75, 76 and 82 use the first ratio, look 77 the second.
constexpr float k12of29 = 12.0f / 29.0f;
constexpr float k16of29 = 16.0f / 29.0f;

// One row per look, in number order from 0 to 235. The outer braces belong to std::array and the
// inner ones to the array inside it. Being constexpr, the table needs no start-up code and can be
// read during other static initialisation, but each builder or chained call in a row must be
// constexpr too. To add look 236, append its row and raise kButtonLookCount together: a list
// longer than the array does not compile. Rows that look identical, such as 78, 79 and 80, must
// stay separate, because their numbers are what callers ask for.
constexpr std::array<ButtonLookSpec, kButtonLookCount> kLooks = {{
    look(0, 160, 148, N(0.4f, kBlack), icon("catch_zombies_button_icon_1.png", 0, 32), icon("catch_zombies_button_icon_2.png", 0, 16), key("TEXT_UI_BUTTON_ZOMBIES_NOT_FOUND", 0.35f, 0, -44)),
    look(1, 100, 100, E(), none(), none(), noText()),
    look(2, 148, 148, N(0.2f, kCyan), icon("to_kiosk_button_icon.png", 0, 16), none(), key("TEXT_UI_BUTTON_GO_TO_DRIVE_THRU", 0.35f, 0, -44)),
    look(3, 160, 148, N(0.2f, kCyan), icon("factoryicon.png", 0, 16), none(), key("TEXT_UI_BUTTON_GO_TO_HOME_LAND", 0.35f, 0, -44)),
    look(4, 100, 100, N(0.2f, kBlack), icon("activityicon.png", 0, 10).scaledBy(0.8f), none(), key("TEXT_UI_BUTTON_OPEN_EVENT", 0.3f, 0, -34)),
    unused(5),
    look(6, 88, 88, N(0.2f, kBlack), icon("newyearIcon.png.png", 0, -3).scaledBy(0.8f), none(), noText()),
    unused(7),
    look(8, 200, 200, E(), icon("buoy_3.png", 0, 10), none(), noText()),
    look(9, 100, 100, N(0.2f, kBlack), icon("freezuanshi.png", 0, 10).scaledBy(0.8f), none(), key("TEXT_FREE_DIAMOND_NAME", 0.3f, 0, -34)),
    look(10, 100, 100, N(0.2f, kBlack), icon("armbmoneyicon.png", 0, 10).scaledBy(0.6f), none(), key("TIMELIMIT_JIYUE", 0.3f, 0, -34)),
    look(11, 88, 88, N(0.2f, kBlack), icon("dorvi_icon.png", 0, -3).scaledBy(0.8f), none(), noText()),
    look(12, 148, 148, N(0.2f, kBlack), icon("empty_general_hud.png", 0, 12).anchor(0, 0), icon("zombie_list_close_button.png", 0, 2).anchor(0, 0), blank(0.35f, 0, -44)),
    look(13, 172, 86, N(0.4f, rgb(88, 70, 13)), icon("collect_button_icon_and_text.png", 0, 2), none(), noText()),
    look(14, 172, 116, N(0.4f, rgb(88, 70, 13)), icon("collect_button_icon_and_text.png", 0, 14), none(), noText()),
    look(15, 148, 148, N(0.2f, kBlack), icon("office_button_icon.png", 0, 22), none(), blank(0.5f, 0, -44)),
    look(16, 160, 80, P(), none(), none(), blank(0.3f, 0, 14)),
    look(17, 190, 80, N(0.2f, kBlack).withShine(0.2f), none(), none(), blank(0.3f, 0, 14)),
    look(18, 190, 80, N(0.2f, kBlack).withShine(0.2f), none(), none(), blank(0.3f, 0, 0)),
    look(19, 244, 140, N(1.0f, kAmber), none(), none(), blank(0.6f, 0, 0)),
    look(20, 148, 148, N(0.2f, kBlack), icon("to_kiosk_button_icon.png", 0, 16), none(), key("TEXT_UI_BUTTON_ZOMBIE_COMPOSE", 0.35f, 0, -44)),
    look(21, 100, 100, N(0.2f, kBlack), icon("bossChallenge.png", 0, 10).scaledBy(0.7f), none(), key("TEXT_BOSS_CHALLENGE", 0.3f, 0, -34)),
    look(22, 88, 88, N(0.2f, kBlack), none(), none(), text("Competition", 0.35f, 0, 0)),
    look(23, 88, 88, N(0.2f, kBlack), none(), none(), text("Challenge", 0.35f, 0, 0)),
    look(24, 88, 88, N(0.2f, kBlack), none(), none(), text("+1", 0.35f, 0, 0)),
    look(25, 114, 74, Ns(0.2f, kBlack), none(), none(), text("Leagues", 0.5f, 0, 0)),
    look(26, 114, 74, Ns(0.2f, kBlack), none(), none(), text("Leaderboard", 0.5f, 0, 0)),
    look(27, 114, 74, Ns(0.2f, kBlack), none(), none(), text("Challenges", 0.5f, 0, 0)),
    look(28, 140, 90, Ns(0.2f, kBlack), none(), none(), text("Skip day", 0.5f, 0, 0)),
    look(29, 200, 120, N(1.0f, kAmber), none(), none(), key("TEXT_CHALLENGE_BUTTON_ACCEPT_CHALLENGE", 0.45f, 0, 0)),
    look(30, 110, 90, N(0.2f, kBlack), none(), none(), text("Cancel", 0.5f, 0, 0)),
    look(31, 200, 120, N(1.0f, rgb(255, 198, 30)), none(), none(), key("TEXT_CHALLENGE_BUTTON_CLAIM_REWARD", 0.45f, 0, 0)),
    look(32, 70, 70, B(51, kBlack), icon("change_challenge_icon.png", 0, -1), none(), noText()),
    look(33, 110, 90, N(0.2f, kBlack), none(), none(), text("Buy\nor wait", 0.5f, 0, 0)),
    look(34, 140, 140, N(0.2f, kBlack), icon("empty_general_hud.png", 0, 16), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_JETPACK", 0.4f, 0, -46)),
    look(35, 76, 76, N(0.2f, kBlack), icon("add_currency_icon.png", 0, 2), none(), noText()),
    look(36, 160, 148, N(0.2f, kCyan), icon("shop_button_icon.png", 0, 18), none(), key("TEXT_UI_BUTTON_OPEN_SHOP", 0.35f, 0, -44)),
    look(37, 200, 116, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 66, 0).scaledBy(0.6f), icon("premium_amount_icon_currency_disabled.png", 66, 0).scaledBy(0.6f), key("TEXT_EXCHANGE_COIN_NOW", 0.35f, 0, 36)),
    look(38, 200, 116, N(1.0f, kAmber), none(), none(), key("TEXT_UI_BUTTON_GET_MORE_CURRENCY", 0.5f, 0, 0)),
    look(39, 200, 92, Ns(0.6f, kBlack), icon("button_facebook_icon.png", 58, 2).scaledBy(0.75f), none(), key("TEXT_UI_LIKE_US_ON_FACEBOOK", 0.5f, -26, 0).width(146)),
    look(40, 66, 66, B(51, kBlack), icon("button_icon_info.png", 0, -1), none(), noText()),
    look(41, 224, 152, N(0.2f, kBlack), none(), none(), key("TEXT_UI_BUTTON_EXIT_LEVEL", 0.5f, 0, 0)),
    look(42, 224, 152, N(0.8f, kAmber), none(), none(), key("TEXT_UI_BUTTON_CONTINUE_LEVEL", 0.5f, 0, 0)),
    look(43, 224, 152, N(1.0f, kSlate), none(), none(), key("TEXT_UI_BUTTON_EXIT_LEVEL", 0.5f, 0, 0)),
    look(44, 224, 152, N(0.2f, kBlack), icon("to_kiosk_button_icon.png", 0, 22), none(), key("TEXT_UI_BUTTON_GO_TO_DRIVE_THRU", 0.45f, 0, -38)),
    look(45, 224, 152, N(1.0f, kAmber), icon("to_kiosk_button_icon.png", 0, 22), none(), key("TEXT_UI_BUTTON_GO_TO_DRIVE_THRU", 0.45f, 0, -38)),
    look(46, 224, 152, N(0.2f, kBlack), icon("catch_zombies_button_icon_1.png", 0, 22), icon("catch_zombies_button_icon_2.png", 0, 16), key("TEXT_UI_BUTTON_END_CATCH_MORE_ZOMBIES", 0.45f, 0, -38)),
    look(47, 224, 152, N(1.0f, kAmber), icon("catch_zombies_button_icon_1.png", 0, 22), icon("catch_zombies_button_icon_2.png", 0, 16), key("TEXT_UI_BUTTON_END_CATCH_MORE_ZOMBIES", 0.45f, 0, -38)),
    look(48, 224, 152, N(0.8f, kAmber), none(), none(), key("TEXT_CHALLENGE_BUTTON_CLAIM_REWARD", 0.5f, 0, 0)),
    look(49, 224, 152, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, 0), icon("video_ad_icon.png", 0, 2).withOpacity(153), key("TEXT_CHALLENGE_BUTTON_CLAIM_REWARD_AD", 0.45f, 0, 56)),
    look(50, 224, 152, N(0.2f, kBlack), icon("zombie_list_icon.png", 0, 22), none(), key("TEXT_HOME_DEFENSE_END_BUTTON_2", 0.45f, 0, -38)),
    look(51, 224, 152, N(1.0f, kAmber), icon("zombie_list_icon.png", 0, 22), none(), key("TEXT_HOME_DEFENSE_END_BUTTON_2", 0.45f, 0, -38)),
    look(52, 224, 152, N(0.2f, kBlack), icon("zombie_wave_button.png", 0, 22), none(), key("TEXT_HOME_DEFENSE_END_BUTTON_1", 0.45f, 0, -38)),
    look(53, 224, 152, N(1.0f, kAmber), icon("zombie_wave_button.png", 0, 22), none(), key("TEXT_HOME_DEFENSE_END_BUTTON_1", 0.45f, 0, -38)),
    look(54, 244, 140, N(1.0f, kAmber), icon("catch_zombies_button_icon_2.png", 0, 19), none(), key("TEXT_UI_BUTTON_GO_CATCH_ZOMBIES", 0.45f, 0, -34)),
    look(55, 244, 140, N(1.0f, kAmber), none(), none(), blank(0.5f, 0, 0)),
    look(56, 180, 112, N(1.0f, rgb(100, 120, 255)), none(), none(), blank(0.6f, 0, 0)),
    look(57, 280, 500, E(), none(), none(), noText()),
    look(58, 114, 74, Ns(0.2f, kBlack), icon("shop_menu_icon.png", 0, 0), none(), noText()),
    look(59, 216, 124, Ns(1.0f, kAmber), icon("cash_amount_icon_currency.png", 74, 0).scaledBy(0.6f), icon("cash_amount_icon_currency_disabled.png", 74, 0).scaledBy(0.6f), noText()),
    look(60, 150, 72, Ns(1.0f, kAmber), icon("cash_amount_icon_currency.png", 45, 0).scaledBy(0.5f), icon("cash_amount_icon_currency_disabled.png", 45, 0).scaledBy(0.5f), noText()),
    look(61, 150, 72, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 45, 0).scaledBy(0.5f), icon("premium_amount_icon_currency_disabled.png", 45, 0).scaledBy(0.5f), noText()),
    look(62, 86, 76, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 13, 0).scaledBy(0.5f), icon("premium_amount_icon_currency_disabled.png", 13, 0).scaledBy(0.5f), noText()),
    look(63, 186, 92, Ns(1.0f, kAmber), icon("cash_amount_icon_currency.png", 59, 0).scaledBy(0.6f), icon("cash_amount_icon_currency_disabled.png", 59, 0).scaledBy(0.6f), noText()),
    look(64, 160, 92, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 50, 0).scaledBy(0.6f), icon("premium_amount_icon_currency_disabled.png", 50, 0).scaledBy(0.6f), noText()),
    look(65, 124, 74, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 32, 0).scaledBy(0.65f), icon("premium_amount_icon_currency_disabled.png", 32, 0).scaledBy(0.65f), noText()),
    look(66, 126, 56, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 33, 0).scaledBy(0.5f), icon("premium_amount_icon_currency_disabled.png", 33, 0).scaledBy(0.5f), noText()),
    look(67, 90, 56, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 15, 0).scaledBy(0.5f), icon("premium_amount_icon_currency_disabled.png", 15, 0).scaledBy(0.5f), noText()),
    look(68, 100, 48, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 24, 0).scaledBy(0.5f), icon("premium_amount_icon_currency_disabled.png", 24, 0).scaledBy(0.5f), noText()),
    look(69, 162, 110, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 39, 0).scaledBy(0.65f), icon("premium_amount_icon_currency_disabled.png", 39, 0).scaledBy(0.65f), noText()),
    look(70, 152, 73, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 46, 0).scaledBy(0.6f), icon("premium_amount_icon_currency_disabled.png", 46, 0).scaledBy(0.6f), noText()),
    look(71, 170, 80, Ns(1.0f, kAmber), none(), none(), noText()),
    look(72, 162, 110, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, 0), icon("video_ad_icon.png", 0, 2).withOpacity(191), noText()),
    look(73, 114, 74, N(0.2f, kBlack), icon("button_icon_back.png", 0, 0), none(), noText()),
    look(74, 260, 120, N(1.0f, kSlate), none(), none(), key("TEXT_UI_BUTTON_RESET_PROGRESS", k12of29, 0, 0).style11()),
    look(75, 260, 120, N(1.0f, kAmber), none(), none(), key("TEXT_SAVE_TO_ICLOUD_TITLE", k12of29, 0, 0).style11()),
    look(76, 260, 120, N(1.0f, kAmber), none(), none(), key("TEXT_LOAD_FROM_ICLOUD_TITLE", k12of29, 0, 0).style11()),
    look(77, 500, 100, N(1.0f, kBlack), icon("check_mark_bg.png", -200, 0), icon("check_mark.png", -200, 0), blank(k16of29, -160, 0).width(398).left().style11()),
    look(78, 300, 68, N(1.0f, kBlack), icon("check_mark_bg.png", -106, 0), icon("check_mark.png", -106, 0), blank(0.4f, -70, 0).width(208).left()),
    look(79, 300, 68, N(1.0f, kBlack), icon("check_mark_bg.png", -106, 0), icon("check_mark.png", -106, 0), blank(0.4f, -70, 0).width(208).left()),
    look(80, 300, 68, N(1.0f, kBlack), icon("check_mark_bg.png", -106, 0), icon("check_mark.png", -106, 0), blank(0.4f, -70, 0).width(208).left()),
    look(81, 200, 68, N(0.5f, kBlack), icon("check_mark_bg.png", -56, 0), icon("check_mark.png", -56, 0), text(" ", 0.4f, -20, 0).width(108).left()),
    look(82, 232, 70, N(1.0f, kSlate), none(), none(), blank(k12of29, 0, 0).style11()),
    look(83, 260, 60, N(1.0f, kBlack), none(), none(), key("TEXT_UI_BUTTON_CHANGE_LANGUAGE", 0.4f, 0, 0)),
    look(84, 66, 66, B(216, kBlack), trophy("button_icon_trophy_golden.png", 0, -1), none(), noText()),
    look(85, 66, 66, B(51, kBlack), icon("button_icon_game_center.png", 0, -1), none(), noText()),
    look(86, 260, 60, N(1.0f, kBlack), none(), none(), key("TEXT_UI_BUTTON_RESET_PROGRESS", 0.4f, 0, 0)),
    look(87, 300, 60, N(1.0f, kBlack), none(), none(), key("TEXT_UI_BUTTON_ICLOUD_SETTINGS", 0.4f, 0, 0)),
    unused(88),
    unused(89),
    look(90, 66, 66, B(51, kBlack), icon("button_icon_gp_achievements.png", 0, 2), none(), noText()),
    look(91, 66, 66, B(51, kBlack), icon("button_icon_gp_leaderboards.png", 0, 2), none(), noText()),
    look(92, 88, 88, N(0.2f, kBlack), none(), none(), noText()),
    look(93, 88, 88, N(0.2f, kBlack), none(), none(), noText()),
    look(94, 100, 100, B(204, kBlack), none(), none(), noText()),
    look(95, 100, 100, Bbig(204, kBlack), none(), none(), noText()),
    look(96, 66, 66, B(216, kBlack), icon("button_icon_zombie_cards.png", 0, 2), none(), noText()),
    look(97, 66, 66, B(51, kBlack), icon("toggle_notifications_icon.png", 0, 2), none(), noText()),
    look(98, 66, 66, B(51, kBlack), icon("toggle_sounds_icon.png", 0, 2), none(), noText()),
    look(99, 66, 66, B(51, kBlack), icon("toggle_music_icon.png", 0, 2), none(), noText()),
    look(100, 66, 66, B(51, kBlack), icon("button_icon_settings.png", 0, -1), none(), noText()),
    look(101, 240, 150, Ns(1.0f, kAmber), none(), none(), key("TEXT_UI_BUTTON_MAIN_MENU_PLAY", 0.75f, 0, 0)),
    look(102, 140, 100, Ns(1.0f, kAmber), none(), none(), text("END", 0.5f, 0, 0)),
    look(103, 140, 100, Ns(1.0f, kAmber), none(), none(), text("MIDDLE", 0.5f, 0, 0)),
    look(104, 140, 100, Ns(1.0f, kAmber), none(), none(), text("INTRO", 0.5f, 0, 0)),
    look(105, 160, 100, Ns(1.0f, kSlate), none(), none(), text("CONTINUE\nGAME", 0.4f, 0, 0)),
    look(106, 46, 46, N(0.5f, kWhite), icon("empty_general_hud.png", 0, 2), none(), noText()),
    look(107, 234, 142, N(1.0f, rgb(180, 140, 30)), none(), none(), text("Claim zombies", 0.5f, 0, 0)),
    look(108, 234, 142, N(1.0f, kAmber), none(), none(), key("TEXT_UI_BUTTON_WATCH_VIDEO", 0.5f, 0, 0)),
    look(109, 234, 142, N(1.0f, kSlate), none(), none(), key("TEXT_CHALLENGE_CHANGE_CHALLENGE_BUTTON", 0.5f, 0, 0)),
    look(110, 66, 66, B(216, rgb(50, 50, 50)), icon("button_facebook_icon_2.png", 0, -1), none(), noText()),
    look(111, 66, 66, B(216, rgb(50, 50, 50)), trophy("button_icon_trophy_golden.png", 0, -1), none(), noText()),
    look(112, 66, 66, B(216, rgb(50, 50, 50)), icon("button_facebook_icon_2.png", 0, 0), none(), noText()),
    look(113, 66, 66, B(216, rgb(50, 50, 50)), icon("button_twitter_icon.png", 0, 0), none(), noText()),
    look(114, 66, 66, E(), icon("button_facebook_icon_slimy.png", 0, 0), none(), noText()),
    look(115, 66, 66, E(), icon("button_twitter_icon_slimy.png", 0, 0), none(), noText()),
    look(116, 240, 100, Ns(0.9f, rgb(255, 200, 0)), none(), none(), text("MORE GAMES", 0.5f, 0, 0).colour(kBlack)),
    look(117, 360, 400, E(), none(), none(), noText()),
    look(118, 200, 120, Ns(1.0f, kAmber), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_SWAMP", 0.4f, 0, 0)),
    look(119, 200, 120, Ns(1.0f, kAmber), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_BEACH", 0.4f, 0, 0)),
    look(120, 200, 120, Ns(1.0f, kAmber), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_SNOW", 0.4f, 0, 0)),
    look(121, 200, 120, Ns(1.0f, kAmber), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_CITY", 0.4f, 0, 0)),
    look(122, 200, 120, Ns(1.0f, kAmber), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_LAGOON", 0.4f, 0, 0)),
    look(123, 200, 120, N(1.0f, rgb(156, 105, 0)).noShine(), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_SWAMP", 0.4f, 0, 0)),
    look(124, 200, 120, N(1.0f, rgb(156, 105, 0)).noShine(), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_BEACH", 0.4f, 0, 0)),
    look(125, 200, 120, N(1.0f, rgb(156, 105, 0)).noShine(), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_SNOW", 0.4f, 0, 0)),
    look(126, 200, 120, N(1.0f, rgb(156, 105, 0)).noShine(), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_CITY", 0.4f, 0, 0)),
    look(127, 200, 120, N(1.0f, rgb(156, 105, 0)).noShine(), none(), none(), key("TEXT_WORLD_MAP_LEVEL_THEME_LAGOON", 0.4f, 0, 0)),
    look(128, 88, 88, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, 0).scaledBy(0.75f), icon("video_ad_icon.png", 0, 2).scaledBy(0.75f).withOpacity(153), key("TEXT_UI_BUTTON_WATCH_VIDEO2", 0.3f, 0, 56)),
    look(129, 88, 88, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, 0).scaledBy(0.75f), icon("video_ad_icon.png", 0, 2).scaledBy(0.75f).withOpacity(153), key("TEXT_UI_BUTTON_WATCH_VIDEO3", 0.3f, 0, 56)),
    look(130, 120, 120, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, 0), icon("video_ad_icon.png", 0, 2).withOpacity(153), noText()),
    look(131, 180, 120, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, -8), icon("video_ad_icon.png", 0, 2).withOpacity(153), key("TEXT_UI_BUTTON_WATCH", 0.35f, 0, 36)),
    look(132, 240, 112, Ns(1.0f, kAmber), icon("more_drones_icon.png", -78, 2), none(), key("TEXT_UI_BUTTON_GET_MORE_DRONES", 0.35f, 36, 0).width(148)),
    look(133, 180, 72, Ns(0.6f, kBlack), icon("button_gamecenter_icon.png", -56, 0), none(), key("TEXT_UI_BUTTON_LEADERBOARD", 0.25f, 20, 0)),
    look(134, 180, 72, Ns(0.6f, kBlack), icon("button_facebook_icon_2.png", -56, 0), none(), key("TEXT_UI_BUTTON_SHARE_ON_FACEBOOK", 0.25f, 20, 0).width(148)),
    look(135, 166, 66, Ns(0.6f, kBlack), icon("button_facebook_icon_2.png", -49, 0), none(), key("TEXT_UI_BUTTON_SHARE_ON_FACEBOOK", 0.25f, 22, 0).width(98)),
    look(136, 100, 100, N(0.2f, kBlack), none(), none(), key("TEXT_LEADERBOARD_RANK", 0.3f, 0, -34)),
    look(137, 200, 66, Ns(0.6f, kBlack), icon("button_facebook_icon_2.png", -66, 0), none(), key("TEXT_FACEBOOK_CONNECT_BUTTON", 0.35f, 22, 0).width(132)),
    look(138, 200, 66, Ns(0.6f, kBlack), icon("button_facebook_icon_2.png", -66, 0), none(), key("TEXT_FACEBOOK_LOG_OUT_BUTTON", 0.35f, 22, 0).width(132)),
    look(139, 440, 350, N(0.4f, kBlack).withShine(0.1f), none(), none(), noText()),
    look(140, 440, 350, N(0.4f, kBlack).withShine(0.1f), none(), none(), noText()),
    look(141, 224, 152, N(0.8f, kAmber), none(), none(), text("Cheat victory", 0.5f, 0, 0)),
    look(142, 160, 148, N(1.0f, rgb(87, 87, 81)), icon("gameplay_end_zombie_icon_empty.png", 0, 2).scaledBy(1.5f).withOpacity(127), icon("add_currency_icon.png", 40, -32).scaledBy(1.5f), noText()),
    look(143, 150, 72, Ns(1.0f, kAmber), none(), none(), noText()),
    look(144, 150, 72, Ns(1.0f, kAmber), none(), none(), text("  ", 0.45f, 0, 0)),
    look(145, 150, 134, N(0.5f, rgb(65, 65, 60)), icon("jewel_one.png", 0, 20), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_ONE", 0.45f, 0, -40)),
    look(146, 150, 134, Ns(1.0f, rgb(65, 65, 60)), icon("jewel_amass.png", 0, 20), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_AMASS", 0.45f, 0, -40)),
    unused(147),
    look(148, 150, 134, N(0.2f, rgb(65, 65, 60)), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_SHAREB", 0.45f, 0, -40)),
    look(149, 150, 134, Ns(0.5f, kBlack), icon("jewel_one.png", 0, 20), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_ONE", 0.45f, 0, -40)),
    look(150, 150, 134, Ns(1.0f, kBlack), icon("jewel_amass.png", 0, 20), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_AMASS", 0.45f, 0, -40)),
    unused(151),
    look(152, 150, 134, N(1.0f, kBlack), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_SHAREB", 0.45f, 0, -40)),
    look(153, 152, 73, Ns(1.0f, kAmber), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_GET", 0.6f, 0, 0)),
    look(154, 152, 73, Ns(1.0f, kAmber), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_BUY", 0.6f, 0, 0)),
    look(155, 152, 73, Ns(0.1f, kBlack), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_BUY", 0.6f, 0, 0)),
    look(156, 152, 73, Ns(0.1f, kBlack), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_GET", 0.6f, 0, 0)),
    look(157, 152, 73, Ns(0.1f, kGrey), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_YETGET", 0.6f, 0, 0)),
    look(158, 152, 73, Ns(1.0f, kAmber), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_SHARE", 0.6f, 0, 0)),
    look(159, 152, 73, Ns(1.0f, kAmber), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_PLODE", 0.6f, 0, 0)),
    look(160, 152, 73, Ns(0.1f, kGrey), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_PLODE", 0.6f, 0, 0)),
    look(161, 152, 73, Ns(0.1f, kGrey), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_SHARE", 0.6f, 0, 0)),
    look(162, 152, 73, Ns(0.1f, kGrey), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_FINISH", 0.6f, 0, 0)),
    look(163, 196, 176, N(1.0f, rgb(87, 87, 81)), none(), none(), noText()),
    look(164, 126, 58, Ns(1.0f, rgb(70, 70, 66)), none(), none(), noText()),
    look(165, 154, 80, Ns(0.1f, rgb(70, 70, 66)), none(), none(), noText()),
    look(166, 148, 148, N(0.2f, kCyan), icon("factory_hmoelvup_icon.png", 0, 18), none(), key("TEXT_BUTTON_PLANT_UPGRADE", 0.35f, 0, -44)),
    look(167, 148, 148, N(0.2f, kBlack), icon("shop_menu_icon.png", 0, 18), none(), key("TEXT_UI_BUTTON_OPEN_SHOP", 0.35f, 0, -44)),
    look(168, 186, 92, Ns(1.0f, kAmber), icon("cash_amount_icon_currency.png", 59, 0).scaledBy(0.6f), icon("cash_amount_icon_currency_disabled.png", 59, 0).scaledBy(0.6f), noText()),
    look(169, 88, 88, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 22, 12).scaledBy(0.6f), icon("premium_amount_icon_currency_disabled.png", 22, 12).scaledBy(0.6f), key("TEXT_BUTTON_PLANT_QUICKEN", 0.35f, 0, -18)),
    look(170, 100, 48, Ns(1.0f, kTeal), none(), none(), text("生产资源", 0.35f, 0, 0)),
    look(171, 224, 152, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 35, 12), icon("premium_amount_icon_currency_disabled.png", 35, 12), key("TEXT_UI_BUTTON_EXIT_Resurrection", 0.5f, 0, -40)),
    look(172, 152, 73, Ns(1.0f, kAmber), none(), none(), noText()),
    look(173, 55, 55, B(51, kBlack).scaled(0.8f), icon("change_challenge_icon.png", 0, 2).scaledBy(0.8f), none(), noText()),
    look(174, 186, 92, Ns(1.0f, kAmber), icon("resSmeltingIcon.png", 59, 0).scaledBy(0.5f), icon("resSmeltingIcon.png", 59, 0).scaledBy(0.5f), noText()),
    look(175, 152, 73, Ns(1.0f, kAmber), none(), none(), key("TEXT_BUTTON_ZOMBIE_STRENGTHEN_CONFIRM", 0.4f, 0, 0)),
    look(176, 152, 73, Ns(1.0f, kAmber), none(), none(), key("TEXT_BUTTON_CANCEL", 0.4f, 0, 0)),
    look(177, 160, 148, N(1.0f, kAmber), icon("factoryicon.png", 0, 16), none(), key("TEXT_UI_BUTTON_GO_TO_HOME_LAND", 0.35f, 0, -44)),
    look(178, 244, 80, E(), icon("zjustbuy.png", 0, 2), none(), noText()),
    look(179, 244, 80, E(), icon("zjustbuy2.png", 0, 2), none(), noText()),
    look(180, 244, 80, E(), icon("freeplay.png", 0, 2), none(), noText()),
    look(181, 160, 80, Ns(1.0f, kAmber), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_GET", 0.45f, 0, 0)),
    look(182, 160, 80, Ns(0.1f, kBlack), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_GET", 0.45f, 0, 0).colour(kGrey)),
    look(183, 160, 80, Ns(0.1f, kBlack), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_YETGET", 0.45f, 0, 0).colour(kGrey)),
    look(184, 125, 60, Ns(1.0f, kAmber), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_GET", 0.4f, 0, 0)),
    look(185, 160, 80, Ns(1.0f, kAmber), none(), none(), key("TEXT_LIST", 0.45f, 0, 0)),
    look(186, 200, 60, N(1.0f, kBlack), none(), none(), key("TEXT_EXIT_GAME", 0.4f, 0, 0)),
    look(187, 160, 148, N(0.4f, kBlack), icon("black_maket_icon.png", 0, 16), none(), key("TEXT_BLACK_MAKET", 0.35f, 0, -44)),
    look(188, 100, 50, N(1.0f, rgb(0, 150, 200)), none(), none(), noText()),
    look(189, 118, 57, Ns(1.0f, kAmber), none(), none(), noText()),
    look(190, 118, 57, Ns(0.1f, kGrey), none(), none(), key("TEXT_BALCK_MARKET_YET_BUY", 0.3f, 0, 0)),
    look(191, 180, 80, Ns(1.0f, kAmber), none(), none(), key("TEXT_BUTTON_KILL_RANKLIST_", 0.45f, 0, 0)),
    look(192, 160, 148, N(0.2f, kBlack), icon("zombie_wave_button.png", 0, 22), none(), key("TEXT_UI_BUTTON_HOME_DEFENSE", 0.35f, 0, -44)),
    look(193, 150, 70, Ns(1.0f, kTeal), none(), none(), key("TEXT_HOME_DEFENSE_BUTTON_1", 0.35f, 0, -2)),
    look(194, 150, 70, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 45, 0).scaledBy(0.5f), icon("premium_amount_icon_currency_disabled.png", 45, 0).scaledBy(0.5f), key("TEXT_HOME_DEFENSE_BUTTON_2", 0.35f, -35, -2)),
    look(195, 200, 92, Ns(1.0f, kAmber), none(), none(), key("TEXT_HOME_DEFENSE_BUTTON_3", 0.45f, 0, -2)),
    look(196, 240, 142, N(0.8f, kAmber), none(), none(), text("FILL SQUEEZER NOW", 0.5f, 0, 0).wrap()),
    look(197, 240, 150, Ns(1.0f, rgb(201, 153, 50)), none(), none(), key("TEXT_UI_USE_ZOMBIE_BUTTON", 0.55f, 0, 0).wrap()),
    look(198, 240, 150, Ns(1.0f, rgb(64, 145, 63)), none(), none(), key("TEXT_UI_ENTER_MYSTERIOUS_LEVEL_BUTTON", 0.55f, 0, 0).wrap()),
    look(199, 224, 152, N(0.2f, kBlack), none(), none(), key("TEXT_GAMEPLAY_MYSTERIOUS_END_BUTTON_GIVE_UP", 0.5f, 0, 0)),
    look(200, 224, 152, Ns(1.0f, kTeal), icon("premium_amount_icon_currency.png", 35, 12), icon("premium_amount_icon_currency_disabled.png", 35, 12), key("TEXT_GAMEPLAY_MYSTERIOUS_END_BUTTON_CONTINUE", 0.5f, 0, -40)),
    look(201, 88, 88, N(0.2f, kBlack), none(), none(), noText()),
    look(202, 220, 92, Ns(1.0f, kAmber), none(), none(), key("TEXT_HALLOWEEN_SALE_BUTTON", 0.5f, 0, 0)),
    look(203, 244, 142, N(1.0f, kAmber), none(), none(), text("立刻获得", 0.8f, 0, 0)),
    unused(204),
    look(205, 172, 120, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, -8), icon("video_ad_icon.png", 0, 2).withOpacity(153), key("TEXT_UI_BUTTON_DOUBLE", 0.35f, 0, 36)),
    look(206, 86, 73, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, 2), icon("video_ad_icon.png", 0, 2).withOpacity(153), noText()),
    look(207, 100, 100, E(), icon("newlvpackageicon.png", 0, 10).scaledBy(0.6f), none(), noText()),
    look(208, 100, 100, N(0.2f, kBlack), icon("RegisteICON.png", 0, 10).scaledBy(0.5f), none(), key("TIMELIMIT_DAILY_CHECK", 0.3f, 0, -34)),
    unused(209),
    look(210, 145, 110, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, -8).scaledBy(0.65f), none(), key("TEXT_UI_BUTTON_VEXP", 0.3f, 0, 36)),
    look(211, 88, 88, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, 0).scaledBy(0.75f), icon("video_ad_icon.png", 0, 2).scaledBy(0.75f).withOpacity(153), key("TEXT_AUTO_START_MACHINE", 0.3f, 0, 56)),
    look(212, 170, 116, Ns(0.2f, kTeal), icon("video_ad_icon.png", 0, 2), icon("video_ad_icon.png", 0, 2), noText()),
    look(213, 99, 99, E(), icon("icon_booster.png", 0, 2), none(), noText()),
    look(214, 152, 73, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, 2).scaledBy(0.6f), icon("video_ad_icon.png", 0, 2).scaledBy(0.6f).withOpacity(89), noText()),
    look(215, 100, 100, N(0.2f, kBlack), icon("onlineicon.png", 0, 10).scaledBy(0.7f), none(), key("TIMELIMIT_ONLINE", 0.3f, 0, -34)),
    unused(216),
    look(217, 176, 352, E(), icon("j_ui_arrow.png", 0, 2), none(), noText()),
    look(218, 100, 100, N(0.2f, kBlack), icon("kioskbutton_brelto.png", 0, 10).scaledBy(0.7f), none(), text("城市活动", 0.3f, 0, -34)),
    look(219, 150, 50, E(), icon("brelto_event_openurl.png", 0, 2).scaledBy(2.0f), none(), noText()),
    look(220, 100, 100, N(0.2f, kBlack), icon("kioskbutton_community.png", 0, 10), none(), text("社区", 0.3f, 0, -34)),
    look(221, 533, 95, N(0.6f, kBlack), none(), none(), noText()),
    look(222, 88, 88, N(0.2f, kBlack), none(), none(), noText()),
    look(223, 160, 148, N(0.4f, kBlack), icon("longeIcon.png", 0, 16), none(), key("TEXT_BLACK_LONGE", 0.35f, 0, -44)),
    look(224, 160, 148, N(0.2f, kBlack), icon("dlevelup.png", 0, 18), none(), key("TEXT_LONGE_UP", 0.35f, 0, -44)),
    look(225, 224, 152, N(1.0f, kAmber), icon("longeIcon.png", 0, 22), none(), key("TEXT_BLACK_LONGE", 0.45f, 0, -38)),
    look(226, 224, 152, Ns(0.9f, kAmber), none(), none(), key("TEXT_BUTTON_POSITIVE", 0.75f, 0, 0)),
    look(227, 224, 152, Ns(0.2f, kBlack), none(), none(), key("TEXT_BUTTON_NEGATIVE", 0.75f, 0, 0)),
    look(228, 300, 50, E(), none(), none(), key("TEXT_TITLE_PRIVACY_CHECK", 0.5f, 0, 0).colour(kAmber)),
    look(229, 300, 68, E(), icon("check_mark_bg.png", -106, 0), icon("check_mark.png", -106, 0), blank(0.4f, -70, 0).width(208).left()),
    look(230, 300, 50, E(), none(), none(), key("TEXT_TITLE_PRIVACY_CHECK_MAIN_MENU_2", 0.4f, 0, 0).colour(kAmber)),
    look(231, 148, 82, Ns(1.0f, kTeal), icon("video_ad_icon.png", 0, 0).scaledBy(0.75f), icon("video_ad_icon.png", 0, 2).scaledBy(0.75f).withOpacity(153), noText()),
    look(232, 148, 82, Ns(1.0f, rgb(55, 167, 55)), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_GET", 0.4f, 0, 0)),
    look(233, 360, 82, Ns(1.0f, kTeal), icon("video_ad_icon.png", -120, 0).scaledBy(0.75f), icon("video_ad_icon.png", 0, 2).scaledBy(0.75f).withOpacity(153), text("双倍获取", 0.4f, 0, 0)),
    look(234, 360, 82, Ns(1.0f, kAmber), none(), none(), key("TEXT_EQUIPMENT_NORMAL_NAME_GET", 0.4f, 0, 0)),
    look(235, 224, 152, Ns(1.0f, kTeal), none(), none(), text("满血复活", 0.5f, 0, 0)),
}};

// Compares each row's stored number with its index and stops at the first mismatch. If row 5 were
// deleted, look 6 would slide to index 5 and the test 6 != 5 would fail the check; a row pasted in
// twice is caught the same way at the second copy.
constexpr bool rowsInOrder()
{
    // Counts in int so the index compares directly with the stored number; the cast to std::size_t
    // is only for the array's subscript.
    for (int i = 0; i < kButtonLookCount; ++i)
        if (kLooks[static_cast<std::size_t>(i)].value != i)
            return false;
    return true;
}
// Turns a misplaced row into a build error, so a shifted table can't reach a running game and show
// the wrong buttons. It must stay below kLooks, whose contents it reads. The message doesn't say
// which row is at fault: look for the first number that breaks the sequence. It checks order only,
// so a wrong size, frame name or key in a row passes.
static_assert(rowsInOrder(), "each look's row sits at its own number");

} // namespace

// Finds a look in constant time, by index. The reference points into the constexpr table, so it
// stays valid for the whole run, needs no freeing and is shared by everyone who asks for that
// number. A screen that wants to alter a look, for instance to fill a blank() caption, has to work
// on its own copy or on the button built from it. The parameter hides the look() builder inside
// this body.
const ButtonLookSpec& buttonLookWithType(ButtonGraphicTypes look)
{
    // Both ends need testing because std::array's subscript does no checking of its own. With 236
    // rows, 235 is the last number that passes and 236 takes the fallback. A negative number must
    // be stopped before the cast below, where -1 would turn into the largest std::size_t and read
    // far outside the table.
    if (look < 0 || look >= kButtonLookCount) {
        // Logs the number asked for before it is lost, since the caller receives an ordinary look
        // and has no other sign of the substitution except that the returned value differs from
        // its request.
        qv::log("button look %d is not in the catalogue; using look %d", look, kDefaultButtonLook);
        // This index is not tested, so kDefaultButtonLook must itself lie between 0 and
        // kButtonLookCount - 1. Keep that in mind if the default changes or the table is
        // shortened.
        return kLooks[kDefaultButtonLook];
    }
    // Correct without a search only because the static_assert above ties index to number: asking
    // for 73 reads index 73, whose stored value is 73.
    return kLooks[static_cast<std::size_t>(look)];
}
