// editor_commands.h: the editor's own command numbers. They come only from the editor's key
// map (and 558/559 go from an editor to its window); the menu and status-line commands the
// editor also handles are in program/program_commands.h.
#pragma once

#include <cstdint>

constexpr uint16_t cmEdCharLeft = 500;
constexpr uint16_t cmEdCharRight = 501;
constexpr uint16_t cmEdWordLeft = 502;
constexpr uint16_t cmEdWordRight = 503;
constexpr uint16_t cmEdLineStart = 504;
constexpr uint16_t cmEdLineEnd = 505;
constexpr uint16_t cmEdLineUp = 506;
constexpr uint16_t cmEdLineDown = 507;
constexpr uint16_t cmEdPageUp = 508;
constexpr uint16_t cmEdPageDown = 509;
constexpr uint16_t cmEdTextStart = 510;
constexpr uint16_t cmEdTextEnd = 511;
constexpr uint16_t cmEdNewLine = 512;
constexpr uint16_t cmEdBackSpace = 513;
constexpr uint16_t cmEdDelChar = 514;
constexpr uint16_t cmEdDelWord = 515;
constexpr uint16_t cmEdDelToLineStart = 516;
constexpr uint16_t cmEdDelToLineEnd = 517;
constexpr uint16_t cmEdDelLine = 518;
constexpr uint16_t cmEdInsMode = 519;
constexpr uint16_t cmEdStartSelect = 520;
constexpr uint16_t cmEdHideSelect = 521;
constexpr uint16_t cmEdSplitLine = 522;
constexpr uint16_t cmUpdateTitle = 523;  // broadcast: a window's title changed
constexpr uint16_t cmEdBoundaryRight = 524;
constexpr uint16_t cmEdBoundaryLeft = 525;
constexpr uint16_t cmEdGotoSelStart = 526;
constexpr uint16_t cmEdGotoSelEnd = 527;
constexpr uint16_t cmEdSetMarker0 = 528;   // 528..537: markers 0..9
constexpr uint16_t cmEdGotoMarker0 = 538;  // 538..547: markers 0..9
constexpr uint16_t cmEdGotoPrevPos = 548;
constexpr uint16_t cmEdSelectWord = 549;
constexpr uint16_t cmEdSelectLine = 550;
constexpr uint16_t cmEdMoveLineDown = 551;
constexpr uint16_t cmEdMoveLineUp = 552;
constexpr uint16_t cmEdDupLine = 553;
constexpr uint16_t cmEdWindowTop = 554;
constexpr uint16_t cmEdWindowBottom = 555;
constexpr uint16_t cmEdScrollUp = 556;
constexpr uint16_t cmEdScrollDown = 557;
constexpr uint16_t cmEdHScrolled = 558;  // to the window; info: new ScrollOrigin column
constexpr uint16_t cmEdVScrolled = 559;  // to the window; info: new ScrollOrigin line
constexpr uint16_t cmEdHideLinks = 560;
