#pragma once

#include <iosfwd>
#include <string>

namespace Drive {

class EngineDriveHost;

/// The driver's `fit`: every window on screen whole. One line a fault, and an error text when
/// there is any:
///  - a shown window's frame, or a button in it outside a scrolling list, runs off the screen;
///  - a framed window leaves the screen behind its frame bright (its own backdrop, or that of a
///    window over it, dims it), or a press beside its frame reaches what lies behind it (a
///    building of the map, a heads-up button under it);
///  - windows stacked over each other dim the screen behind them much more than the darkest of
///    them does alone;
///  - a button of the window stands on the outer half of its frame's border or beyond it (a
///    close or back button and the shop's club plate sit on a corner, a list's buttons scroll
///    past its view);
///  - a part of the window itself lies over the middle of one of its close buttons;
///  - its title ribbon and a counter of a heads-up window's top bar lie over each other;
///  - a heads-up window drawn over it covers one of its buttons;
///  - in a heads-up window's row, a control of one widget lies over a control of another;
///  - in a heads-up window, a picture of one widget lies over the middle of a control of another,
///    or a text of one is drawn over a picture of another (what a widget opens, as the day's
///    quest card, is drawn above the others and leaves them whole);
///  - two pictures of one sprite side by side in its frame (a level's stars) lie over each other;
///  - a sliding strip in it that rests at either end cuts a card of it with its edge;
///  - a text in a shown window is laid out wider than its box, or is cut short, or shrinks to
///    fit it below the size that reads at 4:3: outlined (a count, a sticker's or a ribbon's
///    caption), or plain, whose Arabic letters need more size than Latin ones;
///  - a text is drawn over a picture met before it that does not hold it whole (a pack's amount
///    over its art), or runs onto the round ends of the picture it stands on (a sticker);
///  - a control's picture faded by its state lets a picture under it that it does not stand on
///    show through (the road through a locked level);
///  - its title, the text over its ribbon's face, is set at another size than the one the face's
///    room gives it, so that every window's title reads at one size.
///  - the words of a row of switches in it (sound and music) are set at different sizes.
/// A window counts as shown once it has finished showing; one still moving in or out is left
/// alone, as its frame grows from the middle.
std::string CheckScreenFit(EngineDriveHost& host, std::ostream& output);

}  // namespace Drive
