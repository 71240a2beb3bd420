#include <cstdio>
int main() { std::puts("budhaven"); return 0; }
