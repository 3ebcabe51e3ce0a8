#pragma once
// Every picture the client draws itself, by id. Ids (separator "/" or "\", options after "?"):
//   Cards/<code>            card face, e.g. Cards/As, Cards\Th; any other code draws a neutral face showing it
//   CardBack[/red|/blue]    card back in the table colour (red by default)
//   Avatars/<number>        generated character, the same for the same number
//   Felt/<red|blue>         screen background cloth
//   Table/<red|blue|redRealMoney|blueRealMoney>   oval table top; real money has a gold rim
//   Marks/<dealer|pack|winner|winnerGlow|loser|crown|invite|joker|sparkle|musicOff|newMessage|
//          pending|verified|happyFace|sadFace|noNetwork|spinner>
//   Marks/highlightRing[?color=...]                    card-shaped glow, gold by default
//   Marks/timerRing?fill=0..1&color=<name, rrggbb or %23rrggbb>  turn timer ring (full, green by default)
//   Marks/signal?bars=0..4  connection signal
//   Chips[/<count>]         chip stack, 1..12 chips (3 by default)
//   Coin, CoinGold, rs      inline sprites of rich text
//   Suits/<s|c|h|d>         suit pip
//   Buttons/<green|red|blue|gold|grey>     glossy button plate, text drawn by the screen
//   Panels/<popup|nameplate|toast|bubble>  plates under popups, seat names, toasts and chat messages
//   Modes/<Tv3|Tv4|TvJ>     the home screen's variant tiles
//   Logo                    the game's logo for the splash and login screens

#include "client/app/art/ArtRequest.h"

#include <QPainter>
#include <QRectF>
#include <QSize>

#include <functional>
#include <optional>

namespace tarvolo::art {

struct ArtPiece {
  QSize natural;  // the size drawn when the front-end asks for none
  std::function<void(QPainter&, const QRectF&)> paint;
};

// The piece an id names; nothing for an id outside the list above. An unknown card code is a piece.
std::optional<ArtPiece> FindArtPiece(const ArtRequest& request);

}  // namespace tarvolo::art
