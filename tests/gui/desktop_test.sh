#!/usr/bin/env bash
# Installs the program with `cmake --install` under a scratch prefix (whose
# name holds a blank, a dollar sign, double quotes and backquotes, which the
# desktop entry must quote)
# and checks what the desktop gets: a valid desktop entry that names the
# installed program and the ".heb" type, a file type the shared MIME database
# takes without complaint and that makes "x.heb" the program's type, the
# program's icon, and that opening a ".heb" file as a file manager does starts
# the program on it, which shows the file's parameter dialog.
# usage: desktop_test.sh <cmake> <build directory> <source directory> <artifact directory>
set -euo pipefail
cmake=$1
build=$2
source=$3
artifacts=$4

type=application/x-kestro-document
mkdir -p "$artifacts"
scratch=$(mktemp -d)
launched=""
cleanup() {
    [ -n "$launched" ] && kill -KILL "$launched" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
prefix="$scratch/kestro \$HOME \"q\" \`b\`"
share="$prefix/share"
fail() { echo "$1"; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$artifacts/install.txt" 2>&1 ||
    { cat "$artifacts/install.txt"; fail "cmake --install failed"; }

# What goes where.
[ -x "$prefix/bin/kestro" ] || fail "no program at $prefix/bin/kestro"
entry="$share/applications/kestro.desktop"
mime="$share/mime/packages/kestro.xml"
for file in "$entry" "$mime"; do [ -f "$file" ] || fail "not installed: $file"; done
for size in 48 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/kestro.png"
    cmp -s "$icon" "$source/desktop/icons/kestro-$size.png" || fail "icon missing or wrong: $icon"
done
cp "$entry" "$mime" "$artifacts/"

# The desktop entry: valid, and naming the installed program, the file argument,
# the icon and the type.
validation=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
# Within the quotes $, " and ` are escaped, and the entry doubles each backslash.
exec_line='Exec="'"$scratch"'/kestro \\$HOME \\"q\\" \\`b\\`/bin/kestro" %f'
grep -qFx "$exec_line" "$entry" ||
    fail "Exec does not name the installed program with %f: $(grep ^Exec= "$entry")"
grep -qx "MimeType=$type;" "$entry" || fail "no MimeType=$type;"
grep -qx "Icon=kestro" "$entry" || fail "no Icon=kestro"

# The file type: well-formed XML of the shared MIME schema, taken by
# update-mime-database without a word, with the template's comment.
xmllint --noout "$mime" || fail "$mime is not well-formed"
xpath() { xmllint --xpath "$1" "$mime"; }
[ "$(xpath "namespace-uri(/*)")" = "http://www.freedesktop.org/standards/shared-mime-info" ] ||
    fail "mime-info is not in the shared MIME namespace"
[ "$(xpath "string(/*/*[local-name()='mime-type']/@type)")" = "$type" ] || fail "type is not $type"
[ "$(xpath "string(//*[local-name()='glob']/@pattern)")" = "*.heb" ] || fail "glob is not *.heb"
[ "$(xpath "string(//*[local-name()='comment'])")" = "Kestro Files" ] || fail "comment is not Kestro Files"
export XDG_DATA_HOME="$share" XDG_DATA_DIRS=/usr/share
complaints=$(update-mime-database "$share/mime" 2>&1) || fail "update-mime-database failed: $complaints"
[ -z "$complaints" ] || fail "update-mime-database: $complaints"
grep -q "<comment>Kestro Files</comment>" "$share/mime/$type.xml" || fail "the database lacks $type"

# The desktop now takes "x.heb" for the program's type, and no other name.
cd "$scratch"
head -c 696 /dev/zero >x.heb
echo text >x.txt
content_type() { gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }
[ "$(content_type x.heb)" = "$type" ] || fail "x.heb is $(content_type x.heb), not $type"
[ "$(content_type x.txt)" != "$type" ] || fail "x.txt was taken for $type"

# The program is the application for the type.
update-desktop-database "$share/applications"
gio mime "$type" >"$artifacts/gio-mime.txt"
grep -q "kestro.desktop" "$artifacts/gio-mime.txt" || fail "kestro.desktop is not registered for $type"

# Opening x.heb as a file manager does starts the installed program on it: the
# parameter dialog shows (the test switch reports it), and a terminate request
# closes it and ends the program.
HOME="$scratch" KESTRO_TEST_SCREENSHOT="$artifacts/unused.png" gio open "$scratch/x.heb" \
    >"$scratch/out.txt" 2>"$artifacts/stderr.txt"
for _ in $(seq 1 300); do
    grep -q "^dialog " "$scratch/out.txt" && break
    sleep 0.1
done
for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/exe" 2>/dev/null)" = "$prefix/bin/kestro" ] && launched=${proc#/proc/}
done
grep -qx "dialog Parameters" "$scratch/out.txt" ||
    { cat "$scratch/out.txt"; fail "no parameter dialog within 30 s of opening x.heb"; }
[ -n "$launched" ] || fail "the installed program is not running"
kill -TERM "$launched"
for _ in $(seq 1 300); do
    kill -0 "$launched" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$launched" 2>/dev/null && fail "the program did not end after its dialog closed"
launched=""
grep -qx ready "$scratch/out.txt" && fail "the main window came up"
echo "ok: installed, valid, x.heb is $type and opens in the program's parameter dialog"
