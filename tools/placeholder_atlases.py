#!/usr/bin/env python3
"""Writes the placeholder sprite atlases of our own: one frame list per atlas the scenes load and drop,
holding the frames the code names from it. Frame sizes come from assets/placeholder/placeholder_frames.txt
(64 x 64 when a frame is not listed); the frames sit side by side on a texture of their own name.

    tools/placeholder_atlases.py            # rewrites assets/resources-hd/*.plist
    tools/placeholder_atlases.py --check    # fails when a written list differs from what it would write
"""
import argparse
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MANIFEST = ROOT / "assets/placeholder/placeholder_frames.txt"
OUT = ROOT / "assets/resources-hd"

# Each atlas with the frames the scenes take from it; every atlas has at least one frame of its own, so
# loading and dropping it shows in the sprite-frame cache.
ATLASES = {
    "general_hud_assets": ["empty_general_hud.png", "zombie_list_close_button.png", "button_icon_settings.png",
                           "green_edit.png", "premium_amount_icon_currency.png", "check_mark_bg.png", "check_mark.png",
                           "generic_button_bg_1.png", "generic_button_bg_2.png", "generic_button_bg_3.png",
                           "generic_button_bg_4.png", "generic_button_bg_5.png", "generic_button_bg_6.png",
                           "generic_button_bg_7.png", "generic_button_bg_8.png", "generic_button_bg_9.png"],
    "mainmenu_assets": ["mainmenu_bg_gradient.png", "empty_mainmenu.png", "logo_glow.png", "game_logo_title.png"],
    "popup_assets": ["empty_popup.png", "activity_icon_resource.png"],
    "popup_assets_2": ["currency_shop_coins_1.png"],
    "popup_assets_3": ["popup_assets_3_frame.png"],
    "kiosk_assets": ["kiosk_counter.png"],
    "gradient_assets": ["gradient_dark.png"],
    "competition_assets": ["competition_badge.png"],
    "zombie_conjure_assets": ["zombie_conjure_circle.png"],
    "world_map_assets": ["droid_1_base.png", "droid_1_motor.png"],
    "world_map_mist_assets": ["world_map_mist.png"],
    "homeland_powerplant": ["resPowerIcon.png"],
    "home_land_misc_assets": ["resSmeltingIcon.png", "reslaboratoryIcon.png", "resWaterIcon.png", "resweapons.png"],
    "special_image_assets": ["special_image_frame.png"],
    "zombie_items": ["zombie_item_frame.png"],
    "bait_smell_assets": ["bait_smell_1.png"],
    "game_assets": ["game_assets_frame.png"],
    "hud_assets": ["hud_assets_frame.png"],
    "zombie_assets_plutonium": ["zombie_plutonium_head.png"],
    "mysteriouszombies": ["mysterious_zombie_head.png"],
}
for theme in ("swamp", "beach", "snow", "city", "lagoon", "christmas"):
    ATLASES["bg_assets_" + theme] = ["bg_" + theme + "_sky.png"]
    ATLASES["level_assets_" + theme] = ["level_" + theme + "_ground.png"]
    ATLASES["zombie_assets_" + theme] = ["zombie_" + theme + "_head.png"]
for theme in ("swamp", "beach", "snow", "city"):
    ATLASES["boss_zombie_assets_" + theme] = ["boss_" + theme + "_head.png"]
ATLASES["boss_assets_lagoon"] = ["boss_lagoon_head.png"]
ATLASES["boss_assets_christmas"] = ["boss_christmas_head.png"]


def sizes():
    table = {}
    for line in MANIFEST.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].split()
        if len(line) == 3:
            table[line[0]] = (float(line[1]), float(line[2]))
    return table


def number(value):
    return ("%g" % value)


def plist(atlas, frames, table):
    rows = []
    x = 0.0
    for name in frames:
        w, h = table.get(name, (64.0, 64.0))
        rows.append(f"""        <key>{name}</key>
        <dict>
            <key>frame</key><string>{{{{{number(x)},0}},{{{number(w)},{number(h)}}}}}</string>
            <key>offset</key><string>{{0,0}}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{{{number(w)},{number(h)}}}</string>
        </dict>""")
        x += w + 2
    body = "\n".join(rows)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- A placeholder atlas of our own, written by tools/placeholder_atlases.py. -->
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
{body}
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>{atlas}.png</string>
    </dict>
</dict>
</plist>
"""


def main():
    parser = argparse.ArgumentParser(description="Writes the placeholder sprite atlases' frame lists.")
    parser.add_argument("--check", action="store_true", help="fail when a written list differs, write nothing")
    check = parser.parse_args().check
    table = sizes()
    OUT.mkdir(parents=True, exist_ok=True)
    stale = []
    for atlas, frames in sorted(ATLASES.items()):
        path = OUT / (atlas + ".plist")
        text = plist(atlas, frames, table)
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("placeholder atlases differ from tools/placeholder_atlases.py: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
