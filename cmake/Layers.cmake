# SPDX-License-Identifier: GPL-3.0-or-later
# The source folders as layers, lowest first. A file may include headers of
# its own folder and of any folder before it, never of one after it, and every
# folder that holds sources must be here (tests/check_layers.cmake refuses
# the rest). common: rules on QtCore; settings: stored options; record: the
# learning record; report: what a child knows, computed from the record's
# values; media, platform, reward, board: the board program's parts; parents:
# the parents' and teacher's program; app: the board's main(); bench: the
# benchmark; tools: the helper programs; tests: may use anything.
set(CHALKPAD_LAYERS common settings record report media platform reward board parents app bench tools tests)
