#pragma once

#include <gmp.h>

#include <cstdint>
#include <string>

// The solver's one way into GMP, for the counts that are made rather than stepped: an
// integer that frees itself, a 64-bit value put into one, and one written in decimal.
class BigInteger
{
public:
    BigInteger() { mpz_init(value_); }
    ~BigInteger() { mpz_clear(value_); }
    BigInteger(const BigInteger&) = delete;
    BigInteger& operator=(const BigInteger&) = delete;

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

private:
    mpz_t value_;
};

// Sets `to` to `value`, whole: GMP takes only an unsigned long at once, which is 32 bits on
// Windows.
void SetUnsigned64(mpz_ptr to, std::uint64_t value);

// `value` in decimal digits, with a "-" in front when it is negative.
std::string Decimal(mpz_srcptr value);
