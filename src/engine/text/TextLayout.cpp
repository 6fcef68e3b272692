/*
 * Turns UTF-8 text into positioned glyph quads, or just measures it, using ICU for direction and
 * line breaks and HarfBuzz for shaping. The free functions at the end go through
 * `TextShaper::Run`, which decodes to UTF-16, shapes the paragraphs, breaks them into lines and
 * places the glyphs, in that order, since each step reads the vectors the one before it filled.
 * Those vectors belong to the shaper and are overwritten by the next run. Positions inside the
 * shaper count UTF-16 units, and `bytes` maps them back to source offsets for the quads and lines.
 * Widths stay in 1/64 pixel until quads are made.
 */
#include "engine/text/TextLayout.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/render/DrawList.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextShaper.h"

namespace Engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t Ellipsis = 0x2026;
// Stands for "no width limit"; `BreakParagraph` tests for it and skips the search for breaks. Half
// the maximum leaves headroom for sums.
constexpr std::int32_t Unbounded = std::numeric_limits<std::int32_t>::max() / 2;

// Converts to the 26.6 fixed point that advances use, rounding down: 10.5 pixels become 672. The
// negated test sends NaN to `Unbounded` too, as well as values too large to convert.
std::int32_t To26_6(float pixels) {
  if (!(pixels < static_cast<float>(Unbounded / 64))) return Unbounded;
  return static_cast<std::int32_t>(std::floor(pixels * 64.0f));
}
float Pixels(std::int32_t value26_6) { return static_cast<float>(value26_6) / 64.0f; }

/// Decodes one code point at `at`, advancing it; malformed input gives U+FFFD and moves on.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  int length = 0;
  // `minimum` is the smallest value that needs the sequence's length; a lower result means an
  // overlong encoding.
  char32_t value = 0, minimum = 0;
  if ((lead & 0xE0) == 0xC0)
    length = 2, value = lead & 0x1F, minimum = 0x80;
  else if ((lead & 0xF0) == 0xE0)
    length = 3, value = lead & 0x0F, minimum = 0x800;
  else if ((lead & 0xF8) == 0xF0)
    length = 4, value = lead & 0x07, minimum = 0x10000;
  else {
    ++at;
    return Replacement;
  }
  if (at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return Replacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    // Steps over the lead byte alone, so the byte that broke the sequence is decoded afresh: E2 41
    // gives U+FFFD and then "A".
    if ((next & 0xC0) != 0x80) {
      ++at;
      return Replacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  // Here the sequence is well formed but its value is not allowed: overlong, past U+10FFFF or a
  // surrogate. The whole sequence has been consumed, so C0 80 gives one U+FFFD, not two.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return Replacement;
  return value;
}

// Reads a surrogate pair as one code point; a half without its partner comes back as it is.
// Callers step by two units exactly when the result is 0x10000 or more.
char32_t CodePointAt(const std::vector<char16_t>& units, std::uint32_t at) {
  const char16_t unit = units[at];
  if (U16_IS_LEAD(unit) && at + 1 < units.size() && U16_IS_TRAIL(units[at + 1]))
    return U16_GET_SUPPLEMENTARY(unit, units[at + 1]);
  return unit;
}

bool Joins(char32_t codepoint) {
  // Marks, joiners and variation selectors belong with the character before them.
  const auto category = u_charType(static_cast<UChar32>(codepoint));
  return category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK ||
         category == U_COMBINING_SPACING_MARK || codepoint == 0x200D || codepoint == 0x200C ||
         (codepoint >= 0xFE00 && codepoint <= 0xFE0F);
}

// ICU leaves the no-break space out of its whitespace, so it is added here; it then ends a path
// and is trimmed from line ends like other spaces.
bool IsSpace(char16_t unit) { return u_isWhitespace(unit) || unit == 0x00A0; }

/// Whether `codepoint` belongs to one writing system, as letters do; digits, punctuation and
/// symbols are shared by all of them and take the look of the words around them.
bool BelongsToAScript(char32_t codepoint) {
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(codepoint), &error);
  // Marks that inherit the script of their base count as shared too, so they don't choose a face
  // for the characters around them.
  return U_SUCCESS(error) && script != USCRIPT_COMMON && script != USCRIPT_INHERITED &&
         script != USCRIPT_UNKNOWN;
}

}  // namespace

TextShaper::TextShaper(FontLibrary& fonts) : fonts(fonts) {
  bidi = ubidi_open();
  lineBidi = ubidi_open();
  UErrorCode error = U_ZERO_ERROR;
  breaks = ubrk_open(UBRK_LINE, "en", nullptr, 0, &error);
  if (U_FAILURE(error)) breaks = nullptr;
  buffer = hb_buffer_create();
  // HarfBuzz returns an inert buffer, not null, when it runs out of memory, hence the separate
  // check.
  if (!bidi || !lineBidi || !breaks || !hb_buffer_allocation_successful(buffer))
    throw std::runtime_error("Could not start the text shaper");
}

TextShaper::~TextShaper() {
  hb_buffer_destroy(buffer);
  if (breaks) ubrk_close(breaks);
  // A line object points into the paragraph object it was cut from, so it is closed first.
  ubidi_close(lineBidi);
  ubidi_close(bidi);
}

// Fills `units` with UTF-16 and `bytes` with the source offset of each unit, then splits the
// result into paragraphs. For "é!" the offsets are 0 and 2, followed by the closing 3.
void TextShaper::Decode(std::string_view text) {
  units.clear();
  bytes.clear();
  for (std::size_t at = 0; at < text.size();) {
    const auto start = static_cast<std::uint32_t>(at);
    const char32_t codepoint = NextCodePoint(text, at);
    if (codepoint >= 0x10000) {
      units.push_back(static_cast<char16_t>(U16_LEAD(codepoint)));
      units.push_back(static_cast<char16_t>(U16_TRAIL(codepoint)));
      // Both halves of a pair carry the offset of the one character they encode, keeping `bytes`
      // parallel to `units`.
      bytes.push_back(start);
      bytes.push_back(start);
    } else {
      units.push_back(static_cast<char16_t>(codepoint));
      bytes.push_back(start);
    }
  }
  // One entry more than there are units, so a range that ends at the end of the text can still
  // look up its end offset.
  bytes.push_back(static_cast<std::uint32_t>(text.size()));
  // Has to run before the paragraphs are cut, because it inserts units and moves the positions
  // after them.
  IsolateLeftToRightRuns();
  paragraphs.clear();
  std::uint32_t begin = 0;
  const auto count = static_cast<std::uint32_t>(units.size());
  // Runs one step past the last unit so that the end of the text closes a paragraph as well. Empty
  // text gives one empty paragraph, and "a\n" gives "a" and an empty one.
  for (std::uint32_t i = 0; i <= count; ++i) {
    if (i < count && units[i] != u'\n') continue;
    std::uint32_t end = i;
    // Drops the carriage return of a "\r\n" ending.
    if (end > begin && units[end - 1] == u'\r') --end;
    paragraphs.push_back(Paragraph{begin, end, 0, 0, false});
    begin = i + 1;
  }
}

// Returns the end of a number that has a sign before it or a percent sign behind it, or `at`
// itself when there is none: "+5.0" gives 4, "50%" gives 3 and "50" gives 0.
std::size_t TextShaper::SignedNumberEnd(std::size_t at) const {
  const auto digit = [](char16_t unit) { return unit >= u'0' && unit <= u'9'; };
  const std::size_t count = units.size();
  const std::size_t begin = at;
  // A number begins a word: the minus of "7-1" joins two numbers, the x of "max2" is a letter.
  if (at > 0 && u_isalnum(units[at - 1])) return begin;
  const char16_t lead = units[at];
  const bool sign = lead == u'+' || lead == u'-' || lead == u'\u2212' || lead == u'\u00B1' ||
                    lead == u'x' || lead == u'\u00D7';
  if (sign) ++at;
  if (at >= count || !digit(units[at])) return begin;
  while (at < count && digit(units[at])) ++at;
  // A separator counts only with a digit behind it, so "+1,000.5" is one number while the full
  // stop of "+5." stays outside.
  while (at + 1 < count && (units[at] == u'.' || units[at] == u',' || units[at] == u':') &&
         digit(units[at + 1])) {
    ++at;
    while (at < count && digit(units[at])) ++at;
  }
  const bool percent = at < count && (units[at] == u'%' || units[at] == u'\u066A');
  if (percent) ++at;
  // A bare number needs no isolate: the bidi algorithm keeps its digits in order by itself.
  if (!sign && !percent) return begin;
  // Letters straight after the number make it part of a word, as in "+5kg", and it is left alone.
  if (at < count && u_isalnum(units[at])) return begin;
  return at;
}

// Returns the end of a space-delimited word that contains a slash or backslash, or `at` when the
// word isn't a path.
std::size_t TextShaper::PathEnd(std::size_t at) const {
  // A path is a word of its own: after a space, a direction mark or the paragraph's start.
  if (at > 0 && !IsSpace(units[at - 1]) && units[at - 1] != u'\u200E' &&
      units[at - 1] != u'\u200F' && units[at - 1] != u'\u061C')
    return at;
  std::size_t end = at;
  bool slash = false;
  for (; end < units.size() && !IsSpace(units[end]); ++end) {
    const auto direction = u_charDirection(units[end]);
    // One right-to-left letter rules the whole word out, since forcing it left to right would
    // misorder the words around the slash.
    if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return at;
    slash = slash || units[end] == u'/' || units[end] == u'\\';
  }
  if (!slash) return at;
  // Punctuation that ends the sentence is left outside, so "/home/chef," stops before the comma. A
  // slash is not in the list, so this never trims the path to nothing.
  while (end > at && (units[end - 1] == u'.' || units[end - 1] == u',' || units[end - 1] == u'!' ||
                      units[end - 1] == u'?' || units[end - 1] == u';' || units[end - 1] == u':' ||
                      units[end - 1] == u'\u060C'))
    --end;
  return end;
}

void TextShaper::IsolateLeftToRightRuns() {
  // Left alone, a sign before a number in right-to-left text is a neutral that takes the
  // text's direction and lands after the digits ("5.0+"), and the slashes of a path scatter
  // its parts; an isolate keeps "+5.0" and "/home/chef" whole.
  constexpr char16_t LeftToRightIsolate = u'\u2066', PopIsolate = u'\u2069';
  const bool rightToLeft = std::any_of(units.begin(), units.end(), [](char16_t unit) {
    const auto direction = u_charDirection(unit);
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
  });
  // Without right-to-left characters nothing is inserted, and `units` stays as decoded.
  if (!rightToLeft) return;
  isolatedUnits.clear();
  isolatedBytes.clear();
  for (std::size_t at = 0; at < units.size();) {
    // The path is tried first because it takes the whole word; a signed number at its start, as in
    // "+5/6", would otherwise be isolated alone.
    std::size_t end = PathEnd(at);
    if (end == at) end = SignedNumberEnd(at);
    if (end == at) {
      isolatedUnits.push_back(units[at]);
      isolatedBytes.push_back(bytes[at]);
      ++at;
      continue;
    }
    isolatedUnits.push_back(LeftToRightIsolate);
    // The inserted marks have no source bytes of their own. The opening one borrows the offset of
    // the first character inside, the closing one that of whatever follows the run, so offsets
    // never go backwards.
    isolatedBytes.push_back(bytes[at]);
    isolatedUnits.insert(isolatedUnits.end(), units.begin() + static_cast<std::ptrdiff_t>(at),
                         units.begin() + static_cast<std::ptrdiff_t>(end));
    isolatedBytes.insert(isolatedBytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(end));
    isolatedUnits.push_back(PopIsolate);
    // `end` may equal the unit count; the closing entry of `bytes` covers that case.
    isolatedBytes.push_back(bytes[end]);
    at = end;
  }
  isolatedBytes.push_back(bytes.back());
  // Swapping keeps both pairs of buffers allocated for the next text.
  units.swap(isolatedUnits);
  bytes.swap(isolatedBytes);
}

// Picks a face in this order: the previous one for joining marks, and for whitespace it has a
// glyph for; the text's own face; then the first fallback that has the character.
Font::Face* TextShaper::FaceFor(char32_t codepoint, Font::Face* previous) const {
  if (previous && (Joins(codepoint) || u_isWhitespace(static_cast<UChar32>(codepoint))) &&
      (Joins(codepoint) || previous->GlyphIndex(codepoint) != 0))
    return previous;
  if (primary->GlyphIndex(codepoint) != 0) return primary;
  for (Font* fallback : fonts.Fallbacks()) {
    Font::Face* face = fallback->FaceFor(current->style);
    if (face && face->GlyphIndex(codepoint) != 0) return face;
  }
  // No face has the character, so the text's own face draws its missing-glyph shape.
  return primary;
}

// Looks ahead for the face of the first letter in the range, for digits or punctuation that come
// before it. Gives null when the range holds no letters.
Font::Face* TextShaper::FirstLetterFace(std::uint32_t from, std::uint32_t end) const {
  for (std::uint32_t at = from; at < end;) {
    const char32_t codepoint = CodePointAt(units, at);
    if (BelongsToAScript(codepoint)) return FaceFor(codepoint, nullptr);
    at += codepoint >= 0x10000 ? 2 : 1;
  }
  return nullptr;
}

Font::Face* TextShaper::SharedCharacterFace(char32_t codepoint, Font::Face* previous,
                                            Font::Face* letters) const {
  // A digit or a mark of punctuation among letters that a fallback face draws (Arabic in a
  // Latin text font) is drawn from that face too, at its size and weight; from the text's own
  // font it would stand apart, smaller or larger than the letters beside it.
  if (letters && !Joins(codepoint) && !u_isWhitespace(static_cast<UChar32>(codepoint)) &&
      letters->GlyphIndex(codepoint) != 0)
    return letters;
  return FaceFor(codepoint, previous);
}

// Shapes the decoded text at one size. It starts from empty results, so the auto-size search can
// call it again and again without decoding anew.
void TextShaper::Shape(int pixelSize) {
  items.clear();
  glyphs.clear();
  // Holds, for each unit, the summed advance of the glyphs whose cluster starts there, which lets
  // lines be measured without touching the glyphs.
  advances.assign(units.size(), 0);
  for (Paragraph& paragraph : paragraphs) ShapeParagraph(paragraph, pixelSize);
}

void TextShaper::ShapeParagraph(Paragraph& paragraph, int pixelSize) {
  paragraph.firstItem = static_cast<std::uint32_t>(items.size());
  paragraph.itemCount = 0;
  const std::uint32_t length = paragraph.end - paragraph.begin;
  // An empty paragraph has no items, but `BreakParagraph` still gives it a line.
  if (length == 0) return;
  const UChar* text = reinterpret_cast<const UChar*>(units.data()) + paragraph.begin;
  UErrorCode error = U_ZERO_ERROR;
  // The base direction comes from the paragraph's first strongly directed character, and is left
  // to right if there is none.
  ubidi_setPara(bidi, text, static_cast<int32_t>(length), UBIDI_DEFAULT_LTR, nullptr, &error);
  // `bidi` is shared with `PlaceLine`, which remembers the paragraph it loaded there. Clearing
  // that note makes it load again.
  bidiParagraph = NoParagraph;
  if (U_FAILURE(error)) return;
  // Odd embedding levels are right to left, here and for the items below.
  paragraph.rightToLeft = (ubidi_getParaLevel(bidi) & 1) != 0;
  const UBiDiLevel* levels = ubidi_getLevels(bidi, &error);
  if (U_FAILURE(error)) return;

  // Items: stretches of one embedding level drawn from one face.
  Font::Face* previous = nullptr;
  Font::Face* letters = nullptr;  // the face of the last letter, or of the first one to come
  bool lettersAhead = true;
  for (std::uint32_t at = paragraph.begin; at < paragraph.end;) {
    const char32_t codepoint = CodePointAt(units, at);
    const std::uint32_t next = at + (codepoint >= 0x10000 ? 2 : 1);
    Font::Face* face = nullptr;
    if (BelongsToAScript(codepoint)) {
      face = FaceFor(codepoint, previous);
      letters = face;
      lettersAhead = false;
    } else {
      // The look-ahead runs once at most, for shared characters at the paragraph's start. After
      // that, `letters` follows the latest letter.
      if (lettersAhead) {
        letters = FirstLetterFace(next, paragraph.end);
        lettersAhead = false;
      }
      face = SharedCharacterFace(codepoint, previous, letters);
    }
    const UBiDiLevel level = levels[at - paragraph.begin];
    // A change of face or of level starts a new item, because one HarfBuzz call handles a single
    // font and a single direction.
    if (paragraph.itemCount > 0 && items.back().face == face && items.back().level == level) {
      items.back().end = next;
    } else {
      items.push_back(Item{at, next, level, face, 0, 0});
      ++paragraph.itemCount;
    }
    previous = face;
    at = next;
  }

  for (std::uint32_t i = paragraph.firstItem; i < paragraph.firstItem + paragraph.itemCount; ++i) {
    Item& item = items[i];
    // The items of one face share it across sizes and runs, so the size is set before each
    // shaping.
    item.face->SetSize(pixelSize);
    hb_buffer_clear_contents(buffer);
    // Passes the whole paragraph with the item's range inside it. HarfBuzz then sees the
    // neighbouring characters and picks the right joined forms at the item's edges, and clusters
    // are counted from the paragraph's start.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text), static_cast<int>(length),
                        item.begin - paragraph.begin, static_cast<int>(item.end - item.begin));
    hb_buffer_set_direction(buffer, (item.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in the script and language; the direction set above is kept.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(item.face->hb, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    item.firstGlyph = static_cast<std::uint32_t>(glyphs.size());
    item.glyphCount = count;
    for (unsigned int g = 0; g < count; ++g) {
      const std::uint32_t cluster = paragraph.begin + info[g].cluster;
      glyphs.push_back(Glyph{item.face, info[g].codepoint, cluster, position[g].x_advance,
                             position[g].x_offset, position[g].y_offset});
      // A ligature's whole advance lands on its first unit: three letters drawn as one glyph 20
      // pixels wide give 1280, 0 and 0. Several glyphs of one cluster add up.
      if (cluster < advances.size()) advances[cluster] += position[g].x_advance;
    }
  }
}

std::int32_t TextShaper::Width(std::uint32_t begin, std::uint32_t end) const {
  std::int32_t width = 0;
  for (std::uint32_t i = begin; i < end; ++i) width += advances[i];
  return width;
}

// Returns the furthest end at which the text from `begin` is no wider than `limit`, or `begin` if
// nothing fits. With three characters of 10 pixels and a limit of 25, it steps from 1920 to 1280
// against 1600 and keeps two.
std::uint32_t TextShaper::FitEnd(std::uint32_t begin, std::uint32_t end, std::int32_t limit) const {
  std::int32_t width = Width(begin, end);
  const auto stepBack = [&] {
    --end;
    width -= advances[end];
    // Having removed the second half of a surrogate pair, it removes the first half too.
    if (end > begin && U16_IS_TRAIL(units[end]) && U16_IS_LEAD(units[end - 1])) {
      --end;
      width -= advances[end];
    }
  };
  while (end > begin && width > limit) {
    stepBack();
    // Never keep a character without the marks that follow it.
    while (end > begin && end < units.size() && Joins(CodePointAt(units, end))) stepBack();
  }
  return end;
}

std::uint32_t TextShaper::TrimEnd(std::uint32_t begin, std::uint32_t end) const {
  while (end > begin && IsSpace(units[end - 1])) --end;
  return end;
}

void TextShaper::BreakLines(float maxWidth) {
  lines.clear();
  // Zero or less means no wrapping, which is how `Run` and `Fits` pass on a label that doesn't
  // wrap.
  const std::int32_t limit = maxWidth > 0 ? To26_6(maxWidth) : Unbounded;
  for (std::uint32_t i = 0; i < paragraphs.size(); ++i) BreakParagraph(i, limit);
}

// Fills lines greedily. A segment is the text between two break opportunities, usually a word with
// the spaces after it; it joins the current line, moves to a new one, or is split when it is wider
// than a whole line.
void TextShaper::BreakParagraph(std::uint32_t index, std::int32_t maxWidth) {
  const Paragraph& paragraph = paragraphs[index];
  // Trailing spaces are left out of both the line's end and its width, so they don't disturb
  // alignment. `inWord` marks a line that ends in the middle of a word.
  const auto addLine = [&](std::uint32_t begin, std::uint32_t end, bool inWord) {
    const std::uint32_t trimmed = TrimEnd(begin, end);
    lines.push_back(Line{index, begin, trimmed, Width(begin, trimmed), inWord});
  };
  if (maxWidth >= Unbounded || paragraph.end == paragraph.begin) {
    addLine(paragraph.begin, paragraph.end, false);
    return;
  }
  UErrorCode error = U_ZERO_ERROR;
  // The iterator sees the paragraph alone, so its boundaries count from the paragraph's start and
  // `paragraph.begin` is added back below.
  ubrk_setText(breaks, reinterpret_cast<const UChar*>(units.data()) + paragraph.begin,
               static_cast<int32_t>(paragraph.end - paragraph.begin), &error);
  if (U_FAILURE(error)) {
    addLine(paragraph.begin, paragraph.end, false);
    return;
  }
  std::uint32_t lineBegin = paragraph.begin, segmentBegin = paragraph.begin;
  std::int32_t lineWidth = 0;  // up to segmentBegin, trailing spaces included
  std::int32_t boundary = ubrk_following(breaks, 0);
  while (segmentBegin < paragraph.end) {
    const std::uint32_t segmentEnd = boundary == UBRK_DONE
                                         ? paragraph.end
                                         : paragraph.begin + static_cast<std::uint32_t>(boundary);
    // Spaces after a word may hang over the edge, but they count once another word follows. With
    // words of 40, spaces of 5 and a limit of 85, the second word fits: 45 + 40 = 85.
    const std::int32_t visible = Width(segmentBegin, TrimEnd(segmentBegin, segmentEnd));
    if (lineWidth + visible <= maxWidth) {
      lineWidth += Width(segmentBegin, segmentEnd);
      segmentBegin = segmentEnd;
      boundary = ubrk_next(breaks);
      continue;
    }
    if (segmentBegin > lineBegin) {
      // The word goes to a line of its own.
      addLine(lineBegin, segmentBegin, false);
      // The segment isn't consumed: the next pass tries it again on the empty line, where it fits
      // or is split.
      lineBegin = segmentBegin;
      lineWidth = 0;
      continue;
    }
    // One word wider than the line: break it between characters.
    std::uint32_t cut = segmentBegin;
    std::int32_t width = 0;
    while (cut < segmentEnd) {
      // A step covers a whole character: both halves of a surrogate pair and the marks that
      // follow, which must not start a line by themselves.
      std::uint32_t next = cut + (U16_IS_LEAD(units[cut]) ? 2 : 1);
      while (next < segmentEnd && Joins(CodePointAt(units, next))) ++next;
      next = std::min(next, segmentEnd);
      const std::int32_t step = Width(cut, next);
      // The first character is taken even if it is too wide by itself; without that, a very narrow
      // box would leave `cut` in place and the loop would never end.
      if (cut > segmentBegin && width + step > maxWidth) break;
      width += step;
      cut = next;
    }
    addLine(lineBegin, cut, cut < segmentEnd);
    // What is left of the word becomes a segment of its own up to the same boundary, so its tail
    // can share a line with the next words.
    lineBegin = segmentBegin = cut;
    lineWidth = 0;
    if (cut >= segmentEnd) boundary = ubrk_next(breaks);
  }
  // Adds the remaining text. The checks on `lines` make sure the paragraph has a line at all,
  // while a split that ended exactly at its end doesn't get an extra empty one.
  if (lineBegin < paragraph.end || lines.empty() || lines.back().paragraph != index)
    addLine(lineBegin, paragraph.end, false);
}

TextShaper::Metrics TextShaper::MetricsAt(int pixelSize, float lineSpacing) const {
  // Lines are as tall as the tallest face the text uses, so a fallback face with taller
  // letters never runs into the next line. Call after `Shape`.
  primary->SetSize(pixelSize);
  int ascent = primary->Ascent(), descent = primary->Descent(), height = primary->LineHeight();
  const Font::Face* seen = primary;
  for (const Item& item : items) {
    // Just skips a face met immediately before; measuring a face twice wouldn't change the
    // maximum.
    if (item.face == seen) continue;
    seen = item.face;
    item.face->SetSize(pixelSize);
    ascent = std::max(ascent, item.face->Ascent());
    descent = std::max(descent, item.face->Descent());
    height = std::max(height, item.face->LineHeight());
  }
  const float spacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
  // The spacing stretches the step from baseline to baseline only, so a single line is equally
  // tall at any spacing.
  return {ascent, descent, static_cast<int>(std::lround(static_cast<float>(height) * spacing))};
}

// Tries one size by really shaping and breaking the text. It leaves the items, glyphs and lines of
// that size behind, so `Run` has to shape again once the search is over.
bool TextShaper::Fits(int pixelSize, const TextSettings& settings, glm::vec2 box) {
  Shape(pixelSize);
  BreakLines(settings.wrap ? box.x : 0);
  const Metrics metrics = MetricsAt(pixelSize, settings.lineSpacing);
  const float height = static_cast<float>(metrics.ascent + metrics.descent) +
                       static_cast<float>(metrics.step) * static_cast<float>(lines.size() - 1);
  // Half a pixel of tolerance keeps rounding from rejecting text that just fills the box.
  if (height > box.y + 0.5f) return false;
  // A line broken inside a word fails as well, so auto-size prefers smaller letters to split
  // words.
  for (const Line& line : lines)
    if (line.brokenInWord || Pixels(line.width) > box.x + 0.5f) return false;
  return true;
}

void TextShaper::AddGlyph(Font::Face* face, std::uint32_t index, float x, float baseline,
                          int pixelSize, const TextSettings& settings, std::uint32_t cluster,
                          TextLayout& out) {
  GlyphCache& cache = fonts.Glyphs();
  const GlyphImage& fill = cache.Get(*face, index, pixelSize, 0);
  // The quad snaps to a whole pixel, but the caller's pen keeps its fraction, so rounding errors
  // don't build up along the line.
  const float left = std::round(x);
  // A glyph with no image, as a space usually has, adds no quad; the caller still moves the pen
  // past it.
  if (fill.size.x > 0) {
    // The image's offset counts upwards from the baseline while y grows downwards, hence the
    // subtraction. The cluster is stored as a source byte offset, which is what spans and warps
    // are matched against.
    out.quads.push_back(GlyphQuad{
        fill.texture,
        Rect{left + static_cast<float>(fill.offset.x), baseline - static_cast<float>(fill.offset.y),
             static_cast<float>(fill.size.x), static_cast<float>(fill.size.y)},
        fill.uv, settings.color, bytes[cluster], false});
  }
  // Outlines gather in a list of their own, which `Place` puts in front of all the fills.
  if (settings.outlineWidth > 0) {
    const GlyphImage& outline = cache.Get(*face, index, pixelSize, settings.outlineWidth);
    if (outline.size.x > 0)
      outlines.push_back(
          GlyphQuad{outline.texture,
                    Rect{left + static_cast<float>(outline.offset.x),
                         baseline - static_cast<float>(outline.offset.y),
                         static_cast<float>(outline.size.x), static_cast<float>(outline.size.y)},
                    outline.uv, settings.outlineColor, bytes[cluster], true});
  }
}

// Places the line's glyphs up to `end`, which lies before `line.end` when the line was shortened,
// and returns the width covered in 1/64 pixel. Glyphs are laid from left to right whatever the
// text's direction.
std::int32_t TextShaper::PlaceLine(const Line& line, std::uint32_t end,
                                   const TextSettings& settings, int pixelSize, float left,
                                   float baseline, bool ellipsis, TextLayout& out) {
  const Paragraph& paragraph = paragraphs[line.paragraph];
  std::int32_t pen = 0;
  std::uint32_t ellipsisGlyph = 0;
  std::int32_t ellipsisAdvance = 0;
  if (ellipsis) {
    primary->SetSize(pixelSize);
    ellipsisGlyph = primary->GlyphIndex(Ellipsis);
    // A font without the ellipsis character gets three full stops instead; `Place` reserves room
    // by the same rule.
    if (ellipsisGlyph == 0) ellipsisGlyph = primary->GlyphIndex('.');
    ellipsisAdvance =
        static_cast<std::int32_t>(hb_font_get_glyph_h_advance(primary->hb, ellipsisGlyph));
  }
  const auto placeEllipsis = [&] {
    const bool dots = primary->GlyphIndex(Ellipsis) == 0;
    for (int i = 0; i < (dots ? 3 : 1); ++i) {
      AddGlyph(primary, ellipsisGlyph, left + Pixels(pen), baseline, pixelSize, settings,
               end < bytes.size() ? end : static_cast<std::uint32_t>(bytes.size() - 1), out);
      pen += ellipsisAdvance;
    }
  };
  // Right-to-left text ends on the left, so its ellipsis goes down first and the glyphs follow to
  // its right.
  if (ellipsis && paragraph.rightToLeft) placeEllipsis();
  if (end > line.begin) {
    UErrorCode error = U_ZERO_ERROR;
    // Consecutive lines of one paragraph reuse its bidi analysis; it is loaded again only when the
    // paragraph changes.
    if (bidiParagraph != line.paragraph) {
      const UChar* text = reinterpret_cast<const UChar*>(units.data()) + paragraph.begin;
      ubidi_setPara(bidi, text, static_cast<int32_t>(paragraph.end - paragraph.begin),
                    UBIDI_DEFAULT_LTR, nullptr, &error);
      bidiParagraph = U_SUCCESS(error) ? line.paragraph : NoParagraph;
    }
    // Visual order is worked out for each line from the paragraph's levels. Reordering the whole
    // paragraph before breaking would put words on the wrong lines.
    ubidi_setLine(bidi, static_cast<int32_t>(line.begin - paragraph.begin),
                  static_cast<int32_t>(end - paragraph.begin), lineBidi, &error);
    const int32_t runs = U_SUCCESS(error) ? ubidi_countRuns(lineBidi, &error) : 0;
    for (int32_t run = 0; run < runs && U_SUCCESS(error); ++run) {
      int32_t start = 0, length = 0;
      const UBiDiDirection direction = ubidi_getVisualRun(lineBidi, run, &start, &length);
      const std::uint32_t runBegin = line.begin + static_cast<std::uint32_t>(start);
      const std::uint32_t runEnd = runBegin + static_cast<std::uint32_t>(length);
      // The items the run covers, in logical order; a right-to-left run places them backwards.
      const auto paragraphItems = items.begin() + paragraph.firstItem;
      // Items lie in logical order without overlapping, so the first one that ends after the run
      // begins is found by halving.
      const auto firstItem =
          std::partition_point(paragraphItems, paragraphItems + paragraph.itemCount,
                               [&](const Item& item) { return item.end <= runBegin; });
      auto lastItem = firstItem;
      while (lastItem != paragraphItems + paragraph.itemCount && lastItem->begin < runEnd)
        ++lastItem;
      const auto count = static_cast<std::size_t>(lastItem - firstItem);
      for (std::size_t k = 0; k < count; ++k) {
        const Item& item = direction == UBIDI_RTL ? *(lastItem - 1 - static_cast<std::ptrdiff_t>(k))
                                                  : *(firstItem + static_cast<std::ptrdiff_t>(k));
        // An item's glyphs run in visual order, their clusters rising left to right or falling
        // right to left, so the line's part of them is one stretch, found by halving.
        const auto itemBegin = glyphs.begin() + item.firstGlyph;
        const auto itemEnd = itemBegin + item.glyphCount;
        const bool falling = (item.level & 1) != 0;
        // Skips the glyphs to the left of the run's part: those with later clusters in a
        // right-to-left item, those with earlier ones otherwise.
        const auto start = std::partition_point(itemBegin, itemEnd, [&](const Glyph& glyph) {
          return falling ? glyph.cluster >= runEnd : glyph.cluster < runBegin;
        });
        for (auto at = start; at != itemEnd; ++at) {
          const Glyph& glyph = *at;
          if (glyph.cluster < runBegin || glyph.cluster >= runEnd) break;
          // The glyph's offset moves its image but not the pen. HarfBuzz counts vertical offsets
          // upwards, so they are taken off the baseline.
          AddGlyph(glyph.face, glyph.index, left + Pixels(pen + glyph.offsetX),
                   baseline - std::round(Pixels(glyph.offsetY)), pixelSize, settings, glyph.cluster,
                   out);
          pen += glyph.advance;
        }
      }
    }
  }
  if (ellipsis && !paragraph.rightToLeft) placeEllipsis();
  return pen;
}

// Turns the broken lines into quads: decides how many lines show, aligns the block and then each
// line, and shortens lines as the overflow setting asks. Needs `Shape` and `BreakLines` to have
// run at the same size.
void TextShaper::Place(const TextSettings& settings, int pixelSize, glm::vec2 box,
                       TextLayout& out) {
  const Metrics metrics = MetricsAt(pixelSize, settings.lineSpacing);
  const bool cut = settings.overflow != TextOverflow::Overflow;
  std::size_t shown = lines.size();
  if (cut) {
    // Keep the lines whose descent stays in the box; the first line always shows.
    shown = 1;
    // Tests the height with one more line than is shown so far. With 20 for ascent and descent, a
    // step of 24 and a box of 70, it reads 44, 68 and 92, so three lines stay.
    while (shown < lines.size() &&
           static_cast<float>(metrics.ascent + metrics.descent) +
                   static_cast<float>(metrics.step) * static_cast<float>(shown) <=
               box.y + 0.5f)
      ++shown;
  }
  out.truncated = shown < lines.size();
  const float height = lines.empty()
                           ? 0.0f
                           : static_cast<float>(metrics.ascent + metrics.descent) +
                                 static_cast<float>(metrics.step) * static_cast<float>(shown - 1);
  float top = 0;
  // Text taller than its box gets a negative top and sticks out evenly above and below: a height
  // of 68 in a box of 40 starts at -14.
  if (settings.verticalAlign == TextVerticalAlign::Middle) top = std::round((box.y - height) / 2);
  if (settings.verticalAlign == TextVerticalAlign::Bottom) top = std::round(box.y - height);

  const std::int32_t boxWidth = To26_6(box.x);
  float widest = 0;
  for (std::size_t i = 0; i < shown; ++i) {
    const Line& line = lines[i];
    std::uint32_t end = line.end;
    bool ellipsis = false;
    std::int32_t width = line.width;
    if (cut && width > boxWidth) out.truncated = true;
    const bool lastShown = i + 1 == shown;
    // The mark goes on a line that is too wide, and on the last shown line when lines below it
    // were left out, even if that line fits.
    if (settings.overflow == TextOverflow::Ellipsis &&
        (width > boxWidth || (lastShown && out.truncated))) {
      primary->SetSize(pixelSize);
      const hb_codepoint_t mark = primary->GlyphIndex(Ellipsis);
      const auto markWidth = static_cast<std::int32_t>(
          mark ? hb_font_get_glyph_h_advance(primary->hb, mark)
               : 3 * hb_font_get_glyph_h_advance(primary->hb, primary->GlyphIndex('.')));
      // Room for the mark is set aside before the text is fitted. Spaces left at the cut are
      // trimmed so that the mark sits against the last word.
      end = TrimEnd(line.begin, FitEnd(line.begin, end, boxWidth - markWidth));
      width = Width(line.begin, end) + markWidth;
      ellipsis = true;
    } else if (cut && width > boxWidth) {
      // Without an ellipsis the line is cut at the last whole character that fits.
      end = FitEnd(line.begin, end, boxWidth);
      width = Width(line.begin, end);
    }
    // `width` is already that of the shortened line, mark included, so alignment uses what is
    // actually drawn.
    float left = 0;
    const float lineWidth = Pixels(width);
    if (settings.align == TextAlign::Center) left = std::round((box.x - lineWidth) / 2);
    if (settings.align == TextAlign::Right) left = std::round(box.x - lineWidth);
    const float baseline = top + static_cast<float>(metrics.ascent) +
                           static_cast<float>(metrics.step) * static_cast<float>(i);
    const std::int32_t placed =
        PlaceLine(line, end, settings, pixelSize, left, baseline, ellipsis, out);
    const Paragraph& paragraph = paragraphs[line.paragraph];
    // The byte range covers the text that was kept, without trimmed spaces or cut characters.
    out.lines.push_back(TextLine{baseline, left, Pixels(placed), bytes[line.begin], bytes[end],
                                 paragraph.rightToLeft});
    widest = std::max(widest, Pixels(placed));
  }
  out.size = {widest, height};
  // Outlines go beneath every fill, so one glyph's outline never covers its neighbour.
  out.quads.insert(out.quads.begin(), outlines.begin(), outlines.end());
}

// Runs the whole pipeline for one text. With `out` it fills a layout; with null it only measures
// and makes no quads.
glm::vec2 TextShaper::Run(std::string_view text, const TextSettings& settings, glm::vec2 box,
                          TextLayout* out) {
  Font& font = settings.font ? *settings.font : fonts.DefaultFont();
  primary = font.FaceFor(settings.style);
  // The chosen font may have no face for this style, in which case the default font supplies one.
  if (!primary) primary = fonts.DefaultFont().FaceFor(settings.style);
  // `FaceFor` reads the style through this pointer to pick the matching fallback faces, so it must
  // be set before shaping.
  current = &settings;
  if (out) out->Clear();
  outlines.clear();
  Decode(text);
  if (text.empty()) {
    if (out) out->fittedSize = settings.size;
    return {0, 0};
  }

  int pixelSize = ClampPixelSize(settings.size);
  // Halves the range of whole pixel sizes to find the largest that fits, taking it that a smaller
  // size fits whenever a larger one does. If 16 is the largest fit between 10 and 20, it tries 15,
  // 18, 16 and 17.
  if (settings.autoSize) {
    // Ordering the two limits here makes a swapped minimum and maximum work the same.
    int low = ClampPixelSize(std::min(settings.minSize, settings.maxSize));
    int high = ClampPixelSize(std::max(settings.minSize, settings.maxSize));
    // Stays at the smallest size when no size fits.
    pixelSize = low;
    while (low <= high) {
      const int middle = low + (high - low) / 2;
      if (Fits(middle, settings, box)) {
        pixelSize = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
  }
  // The last size tried need not be the one chosen, so the text is shaped and broken again at the
  // final size.
  Shape(pixelSize);
  BreakLines(settings.wrap ? box.x : 0);
  if (!out) {
    const Metrics metrics = MetricsAt(pixelSize, settings.lineSpacing);
    std::int32_t widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    // The width is rounded up so that a box made from it isn't a fraction too narrow for the text.
    return {std::ceil(Pixels(widest)),
            static_cast<float>(metrics.ascent + metrics.descent) +
                static_cast<float>(metrics.step) * static_cast<float>(lines.size() - 1)};
  }
  out->fittedSize = static_cast<float>(pixelSize);
  Place(settings, pixelSize, box, *out);
  return out->size;
}

// Clearing the vectors keeps their storage, so a layout that is filled again and again seldom has
// to allocate.
void TextLayout::Clear() {
  quads.clear();
  lines.clear();
  size = {0, 0};
  fittedSize = 0;
  truncated = false;
}

void TextLayout::Draw(DrawList& list, glm::vec2 offset, Color tint) const {
  // Glyphs are rasterised for whole pixels; between pixels they would be filtered soft.
  offset = {std::round(offset.x), std::round(offset.y)};
  for (const GlyphQuad& quad : quads) {
    Rect destination = quad.destination;
    destination.x += offset.x;
    destination.y += offset.y;
    list.AddQuad(quad.texture, destination, quad.uv, quad.color * tint);
  }
}

// Paints fills and outlines alike in the one given colour; the quads' own colours, alpha included,
// are ignored.
void TextLayout::DrawSilhouette(DrawList& list, glm::vec2 offset, Color color) const {
  offset = {std::round(offset.x), std::round(offset.y)};
  for (const GlyphQuad& quad : quads) {
    Rect destination = quad.destination;
    destination.x += offset.x;
    destination.y += offset.y;
    list.AddQuad(quad.texture, destination, quad.uv, color);
  }
}

// Moves and turns single glyphs by their source byte offset. `warps` must be sorted by cluster for
// the halving search to work; a glyph's fill and outline share a cluster and so move together.
void TextLayout::DrawWarped(DrawList& list, glm::vec2 offset, Color tint,
                            std::span<const GlyphWarp> warps) const {
  offset = {std::round(offset.x), std::round(offset.y)};
  for (const GlyphQuad& quad : quads) {
    const Rect& box = quad.destination;
    auto found = std::lower_bound(
        warps.begin(), warps.end(), quad.cluster,
        [](const GlyphWarp& warp, std::uint32_t cluster) { return warp.cluster < cluster; });
    // Glyphs without a warp of their own are drawn as `Draw` would draw them.
    if (found == warps.end() || found->cluster != quad.cluster) {
      list.AddQuad(quad.texture, {box.x + offset.x, box.y + offset.y, box.width, box.height},
                   quad.uv, quad.color * tint);
      continue;
    }
    const float radians = found->degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Corners run from top left round to bottom left by way of the right side, and are passed on
    // in that order.
    std::array<glm::vec2, 4> corners = {
        glm::vec2{box.x, box.y}, glm::vec2{box.x + box.width, box.y},
        glm::vec2{box.x + box.width, box.y + box.height}, glm::vec2{box.x, box.y + box.height}};
    for (glm::vec2& corner : corners) {
      // The pivot is in the layout's own coordinates, so the drawing offset is added after the
      // turn. As y grows downwards, positive degrees turn clockwise: at 90, a point to the right
      // of the pivot moves below it.
      const glm::vec2 d = corner - found->pivot;
      corner =
          found->pivot + glm::vec2{d.x * c - d.y * s, d.x * s + d.y * c} + found->offset + offset;
    }
    list.AddQuad(quad.texture, corners, quad.uv, quad.color * tint);
  }
}

// Fills a layout the caller owns, replacing what it held, so one object can serve many texts.
void LayoutText(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                glm::vec2 boxSize, TextLayout& out) {
  fonts.Shaper().Run(text, settings, boxSize, &out);
}

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                      glm::vec2 boxSize) {
  TextLayout layout;
  LayoutText(fonts, text, settings, boxSize, layout);
  return layout;
}

// Measures at the set size without making quads. Auto-size is switched off because the box passed
// on has no height to fit into, and wrapping applies only for a positive width.
glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                      float wrapWidth) {
  TextSettings measured = settings;
  measured.autoSize = false;
  if (wrapWidth <= 0) measured.wrap = false;
  return fonts.Shaper().Run(text, measured, {wrapWidth > 0 ? wrapWidth : 0, 0}, nullptr);
}

}  // namespace Engine
