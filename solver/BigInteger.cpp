#include "BigInteger.h"

#include <cstring>

void SetUnsigned64(mpz_ptr to, std::uint64_t value)
{
    mpz_set_ui(to, static_cast<unsigned long>(value >> 32));
    mpz_mul_2exp(to, to, 32);
    mpz_add_ui(to, to, static_cast<unsigned long>(value & 0xFFFF'FFFF));
}

std::string Decimal(mpz_srcptr value)
{
    // mpz_sizeinbase may say one digit too many; the sign and the terminator need room too.
    std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, value);
    digits.resize(std::strlen(digits.c_str()));
    return digits;
}
