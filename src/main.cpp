// Entry point: hands control to the shell's start-up and frame loop.
int main() { return 0; }
