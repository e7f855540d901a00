#!/usr/bin/env bash
# tools/playthrough.sh --png-dir: a picture of every scene and popup the run passes through, and of nothing
# else, each a whole PNG of the surface and none of one colour. A scene that gives way within its fade-in (20
# frames) has none.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A short road: the health notice, the consent popup and Play, then the factory's first frames.
printf '%s\n' "press +300 privacy-agree" "press +60 play" "wait +0 KioskScene" "end +120" >"$work/road.txt"
ZH_SKIP_BUILD=1 "$root/tools/playthrough.sh" --work "$work/run" --script "$work/road.txt" --png-dir "$work/pictures" \
    >"$work/out.txt" 2>&1 || {
    cat "$work/out.txt"
    echo "FAIL: the run failed"
    exit 1
}

# What the host noted: every popup, and every scene that lasted past its fade-in.
wanted="$(awk '
    /^frame +[0-9]+  scene       / { if (scene != "" && $2 - at >= 20) print scene; scene = $4; at = $2 }
    /^frame +[0-9]+  popup       / { print $4 }
    END { if (scene != "") print scene }' "$work/run/host-1.log" | sort)"
# A popup is pictured once it has come in, a scene after its fade-in: their numbers follow those times.
taken="$(ls "$work/pictures" | sed -n 's/^[0-9][0-9][0-9]_\(.*\)\.png$/\1/p' | sort)"
[ -n "$taken" ] || { echo "FAIL: no picture was written"; exit 1; }
if [ "$wanted" != "$taken" ]; then
    printf 'FAIL: the pictures\n%s\nare not of the scenes and popups passed\n%s\n' "$taken" "$wanted"
    exit 1
fi
for name in NoticeGameOfHealth MainMenu PopupPrivacyRequire KioskScene; do
    grep -qx "$name" <<<"$taken" || { echo "FAIL: no picture of $name"; exit 1; }
done

# Whole PNGs of one size, and each scene and popup of this road looks different from the others but the main
# menu: its splash covers it in one colour until the script acts on it, and then the consent popup is over it.
python3 - "$work/pictures" <<'CHECK'
import hashlib, os, struct, sys, zlib
folder = sys.argv[1]
sizes, digests = set(), {}
names = sorted(os.listdir(folder))
for name in names:
    data = open(os.path.join(folder, name), "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"FAIL: {name} is not a PNG")
    at, image, ended = 8, b"", False
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length or zlib.crc32(kind + body) != struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0]:
            sys.exit(f"FAIL: {name} is cut or damaged")
        if kind == b"IHDR":
            sizes.add(struct.unpack(">II", body[:8]))
        elif kind == b"IDAT":
            image += body
        elif kind == b"IEND":
            ended = True
        at += 12 + length
    if not ended:
        sys.exit(f"FAIL: {name} has no end")
    zlib.decompress(image)
    digests.setdefault(hashlib.sha256(data).hexdigest(), []).append(name[4:-4])
if len(sizes) != 1 or min(sizes)[0] == 0:
    sys.exit(f"FAIL: the pictures have the sizes {sorted(sizes)}, not one surface size")
repeats = [same for same in digests.values() if len(same) > 1]
if repeats != [["MainMenu", "PopupPrivacyRequire"]]:
    sys.exit(f"FAIL: the pictures that repeat another are {repeats}, not the main menu and its consent popup")
print(f"ok: {len(names)} pictures of {min(sizes)[0]} x {min(sizes)[1]}")
CHECK
# None of them is one colour: each shows its screen, not a splash over it or the fade of a scene change.
ls "$work/pictures"/*.png >"$work/list.txt"
"${BUILD_DIR:-$root/build/run}/tools/zh_same_pixels" --one-colour "$work/list.txt" >"$work/flat.txt" || {
    cat "$work/flat.txt"
    echo "FAIL: a picture of one colour"
    exit 1
}

# A road that ends before the script acts on the main menu: its picture and its consent popup's, waiting on the
# splash, are of the last frame, not lost.
printf '%s\n' "end +260" >"$work/short.txt"
ZH_SKIP_BUILD=1 "$root/tools/playthrough.sh" --work "$work/short" --script "$work/short.txt" --png-dir "$work/short_pictures" \
    >"$work/out.txt" 2>&1 || {
    cat "$work/out.txt"
    echo "FAIL: the short run failed"
    exit 1
}
taken="$(ls "$work/short_pictures" | tr '\n' ' ')"
[ "$taken" = "001_NoticeGameOfHealth.png 002_MainMenu.png 003_PopupPrivacyRequire.png " ] || {
    echo "FAIL: the run that ends on the main menu pictured $taken"
    exit 1
}
