#!/usr/bin/env bash
# The chord scenario with the app on JACK: a private JACK server on the dummy backend (a paced
# device), the app one of its clients, its two outputs recorded.
exec bash "$(dirname "$0")/sound_chord.sh" jack "$@"
