#pragma once
// An older pairing of a valuable and a quantity, kept for its name: the game counts goods
// with ProcessedIndexedItem instead and nothing builds one of these.

class Valuable;

class xProcessedValuable {
public:
    ::Valuable* Valuable = nullptr;
    int Quantity = 0;

    xProcessedValuable(::Valuable* valuable, int quantity) : Valuable(valuable), Quantity(quantity) {}
};
