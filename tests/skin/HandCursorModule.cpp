// A module that carries only cursor 106, as the system's help program does: the tests put it in
// the Windows folder under that program's name.
