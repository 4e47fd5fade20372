#!/usr/bin/env python3
"""The work of `merniks-calc --format csv` in Python's decimal, written the obvious way: each
line an amount, both breakdowns at 20 % and 5 %, each tax rounded to the cent, CSV out."""
import csv
import sys
from decimal import ROUND_HALF_EVEN, Decimal

CENT = Decimal("0.01")
VAT = Decimal("0.20")
SALES_TAX = Decimal("0.05")
ONE = Decimal(1)


def cents(value):
    return value.quantize(CENT, rounding=ROUND_HALF_EVEN)


def main():
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["direct_net", "direct_vat", "direct_sales_tax", "direct_gross",
                  "reverse_gross", "reverse_vat", "reverse_sales_tax", "reverse_net"])
    for line in sys.stdin:
        amount = Decimal(line.strip() or "0")
        vat = cents(amount * VAT)
        sales_tax = cents((amount + vat) * SALES_TAX)
        gross = amount + vat + sales_tax
        net = cents(amount / ((ONE + VAT) * (ONE + SALES_TAX)))
        reverse_vat = cents(net * VAT)
        reverse_sales_tax = cents((net + reverse_vat) * SALES_TAX)
        out.writerow([cents(amount), vat, sales_tax, cents(gross),
                      cents(amount), reverse_vat, reverse_sales_tax, net])


if __name__ == "__main__":
    main()
