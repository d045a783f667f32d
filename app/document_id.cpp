/*
 * Builds the document identifier from processor identification numbers and a checksum of the
 * income text. processorRegisters asks the CPU for leaf 1 and otherwise fills the four words from
 * the machine-id file. processorString writes the four words as decimals without separators.
 * documentId keeps the last six characters of that string and appends incomeChecksum in
 * hexadecimal.
 */
#include "app/document_id.h"

#include <cstdio>
#include <fstream>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace app {

namespace {

// The machine identifier's 32 hexadecimal digits as four words; false when the file does
// not hold one.
bool readMachineId(const char* path, std::uint32_t (&words)[4]) {
    std::ifstream in(path);
    std::string line;
    // Only the first 32 characters of the first line are read; anything after them is ignored.
    if (!in || !std::getline(in, line) || line.size() < 32) return false;
    for (int w = 0; w < 4; ++w) {
        std::uint32_t value = 0;
        for (int i = 0; i < 8; ++i) {
            const char c = line[static_cast<std::size_t>(w * 8 + i)];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            // Each hex digit shifts in four bits, so eight digits fill one 32-bit word.
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        words[w] = value;
    }
    return true;
}

ProcessorRegisters machineIdRegisters() {
    std::uint32_t words[4] = {0, 0, 0, 0};
    if (!readMachineId("/etc/machine-id", words)) readMachineId("/var/lib/dbus/machine-id", words);
    ProcessorRegisters r;
    // The words go into ECX, EBX, EDX and EAX, the order processorString writes them, so the
    // string keeps the file's word order.
    r.ecx = words[0];
    r.ebx = words[1];
    r.edx = words[2];
    r.eax = words[3];
    return r;
}

}  // namespace

ProcessorRegisters processorRegisters() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid checks that leaf 1 exists before asking for it.
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0) {
        ProcessorRegisters r;
        r.eax = eax;
        r.ebx = ebx;
        r.ecx = ecx;
        r.edx = edx;
        return r;
    }
#endif
    return machineIdRegisters();
}

std::string processorString(const ProcessorRegisters& registers) {
    return std::to_string(registers.ecx) + std::to_string(registers.ebx) + std::to_string(registers.edx) +
           std::to_string(registers.eax);
}

std::uint32_t incomeChecksum(std::string_view cp1250Text) {
    if (cp1250Text.empty()) return 0;
    std::uint32_t sum = static_cast<unsigned char>(cp1250Text.front());
    // The loop counts the front character again, on top of the starting value.
    for (char c : cp1250Text) sum += static_cast<unsigned char>(c);
    return sum;
}

std::string hexDigits(std::uint32_t value) {
    // Nine bytes hold the longest result, FFFFFFFF, plus the terminator.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%X", value);
    return buffer;
}

// Example: processor string 1234567890 and income "12 345" give the tail 567890 and the checksum
// 49+49+50+32+51+52+53 = 336 = 0x150, so the identifier is 567890150.
std::string documentId(std::string_view processorString, std::string_view cp1250IncomeText) {
    const std::string_view tail =
        processorString.size() > 6 ? processorString.substr(processorString.size() - 6) : processorString;
    return std::string(tail) + hexDigits(incomeChecksum(cp1250IncomeText));
}

}  // namespace app
