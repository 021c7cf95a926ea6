#include <cstdio>
int main() {
    std::puts("skyraid: nothing to play yet");
    return 0;
}
