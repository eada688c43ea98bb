#!/usr/bin/env bash
# The server-restart scenario with the app on JACK: a private JACK server on the dummy backend,
# killed and stopped under the same name, the app a client again each time it is back.
exec bash "$(dirname "$0")/sound_server_restart.sh" jack "$@"
