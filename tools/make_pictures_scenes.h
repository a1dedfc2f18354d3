// The pictures of the game, one painting function each. Places: the cosmos of the start-up
// picture, the three-eyed symbol, the desert and its watch robot, the mountain of light, the prison
// on Ganymede and its cell, the tower of the capital. People: one portrait per speaking character.
#pragma once

#include "make_pictures_kit.h"

namespace pictures {

void drawCosmos(QPainter& p, Rng& rng);
void drawSymbol(QPainter& p, Rng& rng);
void drawDesert(QPainter& p, Rng& rng);
void drawRobot(QPainter& p, Rng& rng);
void drawMountain(QPainter& p, Rng& rng);
void drawPrison(QPainter& p, Rng& rng);
void drawCell(QPainter& p, Rng& rng);
void drawTower(QPainter& p, Rng& rng);

void drawAnaesthetist(QPainter& p, Rng& rng);
void drawVillan(QPainter& p, Rng& rng);
void drawFlashPrincess(QPainter& p, Rng& rng);
void drawMami(QPainter& p, Rng& rng);
void drawErinys(QPainter& p, Rng& rng);
void drawAmandine(QPainter& p, Rng& rng);
void drawEbori(QPainter& p, Rng& rng);
void drawRose(QPainter& p, Rng& rng);
void drawRomancia(QPainter& p, Rng& rng);
void drawStefania(QPainter& p, Rng& rng);

}  // namespace pictures
