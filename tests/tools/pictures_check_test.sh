#!/usr/bin/env bash
# tools/pictures.sh refuses a picture that shows no screen, naming it: one of a single colour, committed just
# as its command makes it, and one its command makes on a frame where only a scene change's fade is drawn (the
# main job's first frames fade in from an empty scene). A picture of two colours beside them passes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PNG'
import struct, sys, zlib
def png(path, rows):
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + b"".join(bytes(pixel) for pixel in row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
green, dark = (120, 188, 96, 255), (20, 40, 20, 255)
png(sys.argv[1] + "/flat_source.png", [[green] * 16 for _ in range(9)])
png(sys.argv[1] + "/fine_source.png", [[green] * 15 + [dark] for _ in range(9)])
PNG
mkdir -p "$work/pictures" "$work/fine"
cat >"$work/pictures/pictures.txt" <<MANIFEST
flat.png: cp $work/flat_source.png docs/pictures/flat.png
fine.png: cp $work/fine_source.png docs/pictures/fine.png
stale.png: cp $work/fine_source.png docs/pictures/stale.png
fade.png: tools/run.sh --frames 20 --png 5=docs/pictures/fade.png
MANIFEST
grep '^fine' "$work/pictures/pictures.txt" >"$work/fine/pictures.txt"
cp "$work/fine_source.png" "$work/fine/fine.png"
run() { ZH_SKIP_BUILD=1 ZH_PICTURES="$1" "$root/tools/pictures.sh" "$2" >"$work/out.txt" 2>&1; }

# The pictures written are what the commands make, and --write still names the two that show nothing.
status=0
run "$work/pictures" --write || status=$?
for file in flat.png fine.png stale.png fade.png; do
    [ -f "$work/pictures/$file" ] || { cat "$work/out.txt"; echo "FAIL: --write wrote no $file"; exit 1; }
done
[ "$status" -eq 1 ] || { cat "$work/out.txt"; echo "FAIL: --write passed pictures that show no screen (status $status)"; exit 1; }

# --check: each refused picture has one line with its first fault (a picture its command makes on the fade is of one
# colour too, and a committed picture of one colour differs from the one its command makes), the good one none.
cp "$work/flat_source.png" "$work/pictures/stale.png"
status=0
run "$work/pictures" --check || status=$?
[ "$status" -eq 1 ] || { cat "$work/out.txt"; echo "FAIL: --check passed (status $status)"; exit 1; }
expect() {
    grep -qxF "pictures.sh: $1" "$work/out.txt" || { cat "$work/out.txt"; echo "FAIL: no line \"$1\""; exit 1; }
}
expect "flat.png: its command makes a picture of one colour (every pixel is #78BC60FF)"
expect "stale.png: the committed picture is of one colour (every pixel is #78BC60FF)"
expect "fade.png: its command makes it on a frame where only the fade of a scene change is drawn"
expect "3 picture(s) show no screen or are not what their commands make (tools/pictures.sh --write makes them again)"
if grep -q '^pictures.sh: fine.png' "$work/out.txt"; then
    cat "$work/out.txt"
    echo "FAIL: a line for a picture that shows its screen"
    exit 1
fi
for file in flat.png stale.png fade.png; do
    [ "$(grep -c "^pictures.sh: $file: " "$work/out.txt")" -eq 1 ] || {
        cat "$work/out.txt"
        echo "FAIL: not one line for $file"
        exit 1
    }
done

# Alone, the good picture passes.
run "$work/fine" --check || { cat "$work/out.txt"; echo "FAIL: --check refused a picture of two colours"; exit 1; }
grep -q "1 pictures are what their commands make" "$work/out.txt" || { cat "$work/out.txt"; echo "FAIL: no summary"; exit 1; }
echo "ok"
