#!/usr/bin/env bash
# Runs a command on the current display, or on a private Xvfb when there is none.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
exec "$@"
