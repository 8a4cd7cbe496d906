#!/bin/sh
# The installer's repair step, run after the files are placed. The installed layout needs no
# repair: the step only has to succeed.
exit 0
