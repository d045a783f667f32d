// The filled-form record: the name_value lines that the save command builds from the
// window's components and the load command sets them back from.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "app/record/line_buffer.h"
#include "app/record/record_component.h"

namespace app::record {

// The first line of every saved record, "sportlövő" in Windows-1250. A wrong passphrase
// deciphers to bytes whose first line is not this, which is how the load recognises it.
const std::string& magicLine();

// A record line whose number (radio index, grid column or row, check-group index) is not a
// decimal integer. what() is a Hungarian message in Windows-1250 for the clerk.
class RecordError : public std::runtime_error {
  public:
    RecordError(std::size_t lineIndex, std::string badNumber);
    std::size_t lineIndex() const { return lineIndex_; }  // in the record, 0 = magic line
    const std::string& badNumber() const { return badNumber_; }

  private:
    std::size_t lineIndex_;
    std::string badNumber_;
};

// Adds the raw record of every component, in order, at the end of 'raw'. Each component is
// tested against every kind, derived classes included, so a lookup edit (also a styled
// edit) gives its line twice.
void saveWalk(const ComponentDirectory& components, LineBuffer& raw);

// Adds the magic line and the kept lines of 'raw' at the end of 'out': a line with an
// empty value is dropped, a continuation piece is carried as "$" + last name + "_" + piece
// when it has at least two characters and dropped otherwise.
void normalise(const LineBuffer& raw, LineBuffer& out);

// Every record the save writes ends with CR LF after its last line. True when 'record'
// starts with the magic line, so the passphrase was right, but does not end that way: the
// file was cut short or damaged, and applying its lines would fill the form in part.
bool isDamaged(const LineBuffer& record);

// Sets the components from a normalised record. Returns false, touching nothing, when
// line 0 is not the magic line. A line whose name matches no component is skipped. A bad
// number throws RecordError; the lines before it stay applied.
bool applyRecord(const LineBuffer& record, const ComponentDirectory& components);

// Decimal integer as the load reads it: an optional sign and at least one digit, within
// the range of int; nothing else.
bool parseDecimal(const std::string& text, int& value);

}  // namespace app::record
