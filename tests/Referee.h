#pragma once

#include "RefereeText.h"

#include <gmp.h>

#include <cstdint>
#include <string>
#include <string_view>

// The tests' own ways of writing what the program writes, kept apart from the program's
// so that a fault there is not shared here: a count in groups of three digits, and a GMP
// number in and out of decimal.

// `value` in decimal.
inline std::string RefereeDecimal(mpz_srcptr value)
{
    std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, value);
    digits.resize(digits.find('\0'));
    return digits;
}

// A 64-bit number as GMP's: its _ui functions take an unsigned long, which has only 32
// bits on Windows.
inline void RefereeSet64(mpz_ptr to, std::uint64_t value)
{
    mpz_set_ui(to, static_cast<unsigned long>(value >> 32));
    mpz_mul_2exp(to, to, 32);
    mpz_add_ui(to, to, static_cast<unsigned long>(value & 0xFFFF'FFFF));
}
