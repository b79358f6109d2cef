#pragma once
// A stand-in for the values the Figma round trip group carries: Direction B and the saved
// client board, made from the main fixture store's client board as that group makes them.
#include "platform/Date.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/document/DirectionCheckpoint.hpp"

namespace glyphmere::testsupport {

inline void seedDirectionB(StudioChecks::Run& run) {
    StudioChecks::openMainFixtureStore(run);
    StudioChecks::CarriedFixtures& carried = run.carried();
    TypeBoard board = *carried.clientBoard;
    TypeDirection b = board.directions[0].copy("Direction B");
    TypeStyle body = b.style(TypeRole::body);
    body.fontName = "Courier";
    body.axes = {{0x77676874, 520}};  // wght
    body.features = {{"liga", 0}};
    body.alignment = TextAlignmentOption::right;
    body.kerning = false;
    body.lineHeight = 32;
    body.paragraphSpacing = 12;
    body.wordSpacing = 3;
    body.indent = 20;
    body.casing = TextCaseOption::upper;
    body.underline = true;
    b.styles[rawName(TypeRole::body)] = body;
    b.notes = "Saved design decision";
    b.canvas = CanvasKind::custom;
    b.blocks = std::vector<TypeRole>{TypeRole::heading, TypeRole::body, TypeRole::caption};

    board.checkpoints = std::vector<DirectionCheckpoint>{{makeUuid(), Date::now(), b}};
    board.directions.push_back(b);
    board.selectedDirection = b.id;
    carried.directionB = b;
    carried.savedClientBoard = board;
}

}  // namespace glyphmere::testsupport
