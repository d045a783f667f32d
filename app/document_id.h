// The document identifier printed on every certificate: the tail of the processor's
// identification numbers followed by a checksum of the income as the field shows it, so
// that a printed copy can be traced to the machine and the amount it was made with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// The four 32-bit numbers of the processor identification, leaf 1.
struct ProcessorRegisters {
    std::uint32_t eax = 0;
    std::uint32_t ebx = 0;
    std::uint32_t ecx = 0;
    std::uint32_t edx = 0;
};

// This machine's numbers. Where the processor has no identification instruction (or is
// not an x86), the 128 bits of the system's machine identifier (/etc/machine-id, else
// /var/lib/dbus/machine-id) stand in for them, read as four big-endian words into ECX, EBX,
// EDX and EAX in this order; all four are 0 when neither file can be read.
ProcessorRegisters processorRegisters();

// ECX, EBX, EDX and EAX as unsigned decimal numbers one after the other.
std::string processorString(const ProcessorRegisters& registers);

// The sum of the Windows-1250 codes of 'text' with the first character counted twice
// (0 for the empty text).
std::uint32_t incomeChecksum(std::string_view cp1250Text);

// Upper-case hexadecimal without leading zeros, at least one digit.
std::string hexDigits(std::uint32_t value);

// The last six characters of the processor string (all of it when shorter) followed by the
// checksum of the income text in hexadecimal.
std::string documentId(std::string_view processorString, std::string_view cp1250IncomeText);

}  // namespace app
