#pragma once
// The colours our generated art shares, so cards, chips, marks and tables look like one set.

#include <QColor>

namespace tarvolo::art::palette {

inline const QColor kCardPaper{0xFF, 0xFD, 0xF7};
inline const QColor kCardEdge{0x8C, 0x8C, 0x8C};
inline const QColor kSuitRed{0xC8, 0x10, 0x2E};
inline const QColor kSuitBlack{0x1A, 0x1A, 0x1F};
// The four-colour deck's diamonds and clubs.
inline const QColor kSuitBlue{0x1F, 0x4F, 0xC8};
inline const QColor kSuitGreen{0x12, 0x86, 0x3A};
inline const QColor kGold{0xE8, 0xB9, 0x3A};
inline const QColor kGoldLight{0xFF, 0xE2, 0x8A};
inline const QColor kGoldDark{0x9C, 0x6B, 0x12};
inline const QColor kRoyalBlue{0x1F, 0x4E, 0x9C};
inline const QColor kInk{0x20, 0x20, 0x28};

// The two table colours; their mid tones are the target highlight colours of the table screen.
inline const QColor kTableRed{128, 11, 11};
inline const QColor kTableBlue{0, 123, 142};

}  // namespace tarvolo::art::palette
