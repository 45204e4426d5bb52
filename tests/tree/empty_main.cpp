// The program that a library is linked into whole, to show it needs no library it does not name.
int main()
{
    return 0;
}
