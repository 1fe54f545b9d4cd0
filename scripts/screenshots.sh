#!/usr/bin/env bash
# Remakes the README's pictures: the main window after a search for "red apple" and
# Meta Tags, at scale 1, at scale 2 and with a dark GTK desktop theme, and a larger window
# after Expand Search.
#   docs/screenshot.png  docs/screenshot-hidpi.png  docs/screenshot-dark.png
#   docs/screenshot-expanded.png  docs/screenshot-filter.png  docs/screenshot-outline.png
#   docs/screenshot-grown.png  docs/screenshot-language.png  docs/screenshot-open.png
# Runs the program against the local stand-in service (the real one may be out of
# reach) on an Xvfb display of its own, and stops everything it started.
# BUILD_DIR=dir builds and runs from another build folder instead of build/release.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-deps.sh xdotool xclip imagemagick qt6-gtk-platformtheme

if [ -n "${BUILD_DIR:-}" ]; then
    [ -f "$BUILD_DIR/build.ninja" ] || cmake --preset release -B "$BUILD_DIR" >/dev/null
    cmake --build "$BUILD_DIR" --target orvalis_demo
else
    BUILD_DIR=build/release
    [ -f "$BUILD_DIR/build.ninja" ] || cmake --preset release >/dev/null
    cmake --build --preset release --target orvalis_demo
fi
demo="$BUILD_DIR/tests/support/orvalis_demo"

work="$(mktemp -d)"
chmod 700 "$work"
xvfb_pid=""
demo_pid=""
stop() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null && wait "$demo_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

# -displayfd picks a free display and says which once it accepts connections.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "screenshots: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

# Starts the demo with extra environment (VAR=value words first, then the demo's own
# arguments) and waits for a window titled $title; leaves its id in $window.
launch() {
    local title="$1"
    shift
    local settings=()
    while [ $# -gt 0 ] && [[ "$1" == *=* ]]; do
        settings+=("$1")
        shift
    done
    # Nothing from the caller's desktop may change the look.
    env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR -u GTK_THEME \
        -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u QT_FONT_DPI \
        QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" \
        LC_ALL=C.UTF-8 "${settings[@]}" "$demo" "$@" >"$work/demo.log" 2>&1 &
    demo_pid=$!
    window="$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1)" || {
        echo "screenshots: no window \"$title\" appeared" >&2
        cat "$work/demo.log" >&2
        exit 1
    }
    # The pointer stays off the window, so no button shows its hover edge.
    xdotool mousemove 0 0
}

# Ends the demo and says what was written.
finish() {
    local out="$1"
    kill "$demo_pid" 2>/dev/null || true
    wait "$demo_pid" 2>/dev/null || true
    demo_pid=""
    echo "wrote $out ($(identify -format '%wx%h' "$out"))"
}

# The window after a search and Meta Tags, with extra environment.
shoot() {
    local out="$1"
    shift
    launch Orvalis "$@" "red apple"
    # The local service answers at once; give the list a moment to fill.
    sleep 1
    xdotool windowfocus --sync "$window"
    # Focus starts in the keyword field; the tab order goes Search, Clear All, Copy Text,
    # Meta Tags.
    xdotool key --delay 50 Tab Tab Tab Tab space
    sleep 0.5
    import -window "$window" "$out"

    # Copy Text puts the panel on the clipboard: it must hold the meta tag of the list.
    xdotool key --delay 50 shift+Tab space
    sleep 0.3
    if ! xclip -o -selection clipboard 2>/dev/null | grep -q '<meta name="keywords" content="red apple,red apple cafe'; then
        echo "screenshots: $out does not show the meta tag of the search" >&2
        exit 1
    fi
    finish "$out"
}

# A larger window after the demo, started with the arguments after the first two, has
# worked for $2 seconds (an expansion: 60 requests, 30 ms apart); the picture goes to $1
# once the keys that follow "--keys", if any, have been typed.
shoot_large() {
    local out="$1" seconds="$2"
    shift 2
    local args=() keys=()
    while [ $# -gt 0 ] && [ "$1" != "--keys" ]; do
        args+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift && keys=("$@")
    launch Orvalis "${args[@]}"
    xdotool windowsize --sync "$window" 900 720
    sleep "$seconds"
    xdotool windowfocus --sync "$window"
    if [ ${#keys[@]} -gt 0 ]; then
        "${keys[@]}"
        sleep 0.5
    fi
    import -window "$window" "$out"
    finish "$out"
}

# The filter bar narrows the list to its questions, without "nails": the group box
# follows the field, and Down picks the next group, Questions.
filter_keys() {
    xdotool key ctrl+f
    xdotool type --delay 50 "red -nails"
    xdotool key --delay 50 Tab Down
}

# The Language and Region dialog, German and Germany typed in.
shoot_language() {
    local out="$1"
    launch "Language and Region" --language "red apple"
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+a
    xdotool type --delay 50 "de"
    xdotool key Tab ctrl+a
    xdotool type --delay 50 "DE"
    # The completer offers the countries that start so, in a popup of its own below the
    # box; the code stays as typed. The picture takes the popup in.
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x$((HEIGHT + 50))+${X}+${Y}" +repage "$out"
    finish "$out"
}

# A search console's queries export, as Open List reads it.
write_queries() {
    cat >"$1" <<'CSV'
Top queries,Clicks,Impressions,CTR,Position
heat pump cost,412,"18,940",2.2%,6.1
how much does a heat pump cost,236,"12,305",1.9%,7.4
heat pump vs furnace,198,"9,870",2%,5.2
best heat pump 2026,151,"8,122",1.9%,8.8
how does a heat pump work,149,"7,560",2%,4.9
heat pump installation near me,97,"6,410",1.5%,9.3
air source heat pump,88,"5,980",1.5%,11.2
heat pump vs air conditioner,84,"5,120",1.6%,6.6
heat pump prices,71,"4,730",1.5%,7.8
what is a heat pump,66,"4,415",1.5%,5.5
heat pump for cold climates,52,"3,960",1.3%,12.4
geothermal heat pump,47,"3,380",1.4%,10.1
heat pump water heater,45,"3,120",1.4%,9.7
is a heat pump worth it,39,"2,870",1.4%,8.2
heat pump noise,21,"1,640",1.3%,14.6
heat pump dryer,18,"1,205",1.5%,13.9
CSV
}

# The opened export narrowed to its questions, without "worth".
open_keys() {
    xdotool key ctrl+f
    xdotool type --delay 50 "heat pump -worth"
    xdotool key --delay 50 Tab Down
}

mkdir -p docs
shoot_language docs/screenshot-language.png
write_queries "$work/Queries.csv"
shoot_large docs/screenshot-open.png 2 --open "$work/Queries.csv" --keys open_keys
# The ranked list an expansion leaves; the same narrowed by the filter bar; its Markdown
# outline; the list after Expand Selected Phrase, the earlier rows, then the new ones.
shoot_large docs/screenshot-expanded.png 6 --expand "red apple"
shoot_large docs/screenshot-filter.png 6 --expand "red apple" --keys filter_keys
shoot_large docs/screenshot-outline.png 8 --outline "red apple"
shoot_large docs/screenshot-grown.png 12 --grow "red apple"
# The help page shows the same three.
cp docs/screenshot-filter.png res/help/filter.png
cp docs/screenshot-outline.png res/help/outline.png
cp docs/screenshot-grown.png res/help/grown.png
cp docs/screenshot-open.png res/help/open.png
shoot docs/screenshot.png
shoot docs/screenshot-hidpi.png QT_SCALE_FACTOR=2
# What a GNOME user with the dark style gets: Qt takes the palette from GTK.
shoot docs/screenshot-dark.png QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
