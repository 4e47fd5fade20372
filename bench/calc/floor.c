/* The floor merniks-calc is measured against: each line read with strtod, two numbers written
   with printf, nothing else. Lines are at most a few dozen bytes here. */
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    char line[4096];
    while (fgets(line, sizeof line, stdin)) {
        const double amount = strtod(line, NULL);
        printf("%.2f,%.2f\n", amount, amount * 0.2);
    }
    return ferror(stdin) || fflush(stdout) != 0 ? 1 : 0;
}
