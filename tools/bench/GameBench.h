#pragma once

/// `simmerak-bench game [--save DIR] [--stage RESTAURANT:LEVEL[:STAGE]] [--stages N] [--size WxH]
/// [--creative]`:
/// the whole game, measured against its budgets, one figure a line, each with its budget and
/// whether it keeps it.
///
/// - Launch: a new player's start on the real clock, from the process's start to the first
///   frame that shows something to tap (the consent window).
/// - Kitchen frames: from the save in DIR (a data folder, such as one `tools/drive/play-on`
///   left), the next stage, or the one `--stage` names (such as `sf.r2_burger_truck:15`, the
///   level's last stage unless STAGE says; opened from its city's map as the level select opens
///   it, whatever the save's progress), is played by the kitchen bot while every frame is timed:
///   the frame step (input, update and the canvases' layout), then building and batching the
///   draw list, then rasterising and presenting it; a bare SDL loop draws the same vertices on its
///   own renderer, so the whole frame can be set against it. Draw calls are counted a frame.
/// - With `--creative`, a promoted game's HTML banner (the cross-promotion web view) stays on
///   screen over all of it.
/// - Memory and speed: N more stages are played (won or lost) as the driver plays them, without
///   drawing; the resident size after the first stage is set against the size after the last,
///   and the game time played against the real time it took.
///
/// Returns 0 when every figure keeps its budget, 1 when one does not, 2 on bad arguments or
/// when the game could not be played.
int RunGameBench(int argc, char** argv);
